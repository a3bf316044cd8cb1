#include "log/month_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "kit/title_box.h"
#include "log/listing_trap.h"
#include "log/testing/log_console.h"

namespace nimbrel::weatherlog {
namespace {

using testing::kJanuary1992;
using testing::LogConsole;

// Selecting January of year 0 opens NOYEAR.JAN, which is not a month the listing shows.
constexpr const char* kNoYear = "1\r0\r";

TEST(MonthListing, ListsValidEightThreeNamesWithADigitInTheFifthPlace) {
    struct Case {
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"NIM-1992.JAN", true},
        {"NIM 1991.DEC", true},
        {"nim-1992.jan", true},
        {"NIM-1234.5JA", true},
        {"NIM-2026.DEC", true},
        {"NIM-2001.JAN", true},
        {"NIM-9999.DEC", true},
        {"NIM-0999.JAN", true},
        {"NIM-92JA.N", true},
        {"NIM-5JAN", true},
        {"NIM-1", true},
        {"NIMX1", true},
        {"NIM-19.N", true},
        {"NIM--992.JAN", false},
        {"NIM-A992.JAN", false},
        {"NOYEAR.JAN", false},
        {"NIM1", false},
        {"NIM.1992", false},
        {"NIM-1992.JANX", false},
        {"NIM-19921.JAN", false},
        {".JAN", false},
        {"NIM-1992.J.N", false},
        {"NIB-1992.JAN", false},
        {"NIMB.CFG", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ListedAsMonth(c.name), c.listed) << c.name;
}

// A short name is padded before its period, so the extensions line up; a missing extension leaves
// four blanks before the directory mark.
TEST(MonthListing, CellsOfEighteenColumns) {
    EXPECT_EQ(ListingCell("NIM-1992.JAN", false), "NIM-1992.JAN      ");
    EXPECT_EQ(ListingCell("NIM 1991.DEC", false), "NIM 1991.DEC      ");
    EXPECT_EQ(ListingCell("NIM-19.N", false), "NIM-19  .N        ");
    EXPECT_EQ(ListingCell("NIM-1", true), "NIM-1       <DIR> ");
}

// The cells of a listing row, in the order shown.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    // The last piece may be shorter than a cell: 80 columns hold four cells and 8 columns over.
    for (size_t at = 0; at < row.size(); at += 18) cells.push_back(row.substr(at, 18));
    return cells;
}

// A multiset makes the comparison independent of directory order, yet still notices an entry shown
// twice.
std::multiset<std::string> Trimmed(const std::vector<std::string>& cells) {
    std::multiset<std::string> names;
    for (std::string cell : cells) {
        while (!cell.empty() && cell.back() == ' ') cell.pop_back();
        names.insert(cell);
    }
    return names;
}

TEST(MonthListing, WithoutMonthsSaysSoAndReturnsToTheLogMenu) {
    LogConsole t;
    t.Keys(kNoYear, "F");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(7), "");
    EXPECT_EQ(t.Row(8), "                  Months of data that has been entered:");
    EXPECT_EQ(t.Row(11), std::filesystem::absolute(t.dir.Path()).lexically_normal().string());
    EXPECT_EQ(t.Row(12), "");
    EXPECT_EQ(t.Row(13), "                  No months entered yet.");
    EXPECT_EQ(t.Row(15), "                        Press any key to continue...");

    LogConsole back;
    back.Keys(kNoYear, "F", " ");
    EXPECT_FALSE(back.Run());
    EXPECT_EQ(back.Row(9), std::string(25, ' ') + "January 0");
    EXPECT_EQ(back.con.InForce(), &back.mainTrap);
}

TEST(MonthListing, CellsFourToALineThenTheFreeSpace) {
    struct Case {
        std::vector<std::string> others;  // month files besides NIM-1992.JAN, which the selection creates
        std::vector<int> cellsPerRow;     // from row 12
        int freeRow;
    };
    const Case cases[] = {
        {{}, {1}, 13},
        {{"NIM-1992.FEB", "NIM 1991.DEC", "NIM-1992.MAR"}, {4, 0}, 14},
        {{"NIM-1992.FEB", "NIM 1991.DEC", "NIM-2026.DEC", "NIM-1992.APR"}, {4, 1}, 14},
    };
    for (const Case& c : cases) {
        LogConsole t;
        std::vector<std::string> expected = {"NIM-1992.JAN"};
        for (const std::string& name : c.others) {
            t.WriteFile(name, "");
            expected.push_back(name);
        }
        t.WriteFile("NIM--992.JAN", "");
        t.WriteFile("NOYEAR.JAN", "");
        t.WriteFile("nim-1992.jan.bak", "");
        t.Keys(kJanuary1992, "F");
        EXPECT_FALSE(t.Run());
        std::vector<std::string> cells;
        for (size_t i = 0; i < c.cellsPerRow.size(); ++i) {
            const std::vector<std::string> row = Cells(t.FullRow(12 + static_cast<int>(i)));
            int shown = 0;
            for (const std::string& cell : row)
                if (cell.find_first_not_of(' ') != std::string::npos) {
                    cells.push_back(cell);
                    ++shown;
                }
            EXPECT_EQ(shown, c.cellsPerRow[i]) << c.others.size() << " row " << i;
        }
        EXPECT_EQ(Trimmed(cells), std::multiset<std::string>(expected.begin(), expected.end()));
        EXPECT_TRUE(std::regex_match(t.Row(c.freeRow), std::regex(" [0-9]+ Bytes free"))) << t.Row(c.freeRow);
        EXPECT_EQ(t.Row(c.freeRow + 2), "                        Press any key to continue...");
    }
}

// The pattern looks at the name alone, so a directory named like a month is listed as well.
TEST(MonthListing, AMatchingSubdirectoryIsMarked) {
    LogConsole t;
    std::filesystem::create_directory(t.PathOf("NIM-1990.OLD"));
    t.Keys(kNoYear, "F");
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Row(12), "NIM-1990.OLD<DIR>");
}

TEST(ListingTrap, NoMonthsForFileNotFoundThenTheLogMenu) {
    for (console::FailureCode code : {console::FailureCode::FileNotFound, console::FailureCode::DiskNotReady}) {
        LogConsole t;
        kit::DrawTitleBox(t.con.screen);
        t.con.screen.At(7, 1);
        t.Keys("k");
        {
            ListingTrap listingTrap(t.con);
            kit::TrapInForce listing(t.con, listingTrap);
            try {
                t.con.Raise(code);
                FAIL();
            } catch (const kit::Unwind& unwind) {
                EXPECT_EQ(unwind.to, &kLogMenu);
            }
        }
        EXPECT_EQ(t.Row(8) == "                  No months entered yet.", code == console::FailureCode::FileNotFound);
        EXPECT_TRUE(t.keys.keys.empty());
    }
}

}  // namespace
}  // namespace nimbrel::weatherlog
