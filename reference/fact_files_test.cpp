// The fact files delivered in data/: each opens, pages and prints through the viewer, and stays within one
// screen row a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/routines.h"
#include "kit/testing/test_console.h"
#include "kit/title_box.h"
#include "reference/fact_topics.h"
#include "reference/reference.h"

namespace nimbrel::reference {
namespace {

using kit::testing::TestConsole;

std::string ReadShipped(std::string_view name) {
    std::ifstream in(std::filesystem::path(NIMBREL_DATA_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of a file whose every line ends in CR LF; fails the test on any other line end.
std::vector<std::string> SplitCrLf(const std::string& bytes, std::string_view name) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << name << ": the last line has no CR LF";
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void CopyToWorkingDir(const TestConsole& t, std::string_view name) {
    std::filesystem::copy_file(std::filesystem::path(NIMBREL_DATA_DIR) / name, t.PathOf(std::string(name)));
}

TEST(FactFiles, EveryLineIsPrintableTextWithin79Columns) {
    for (const FactTopic& topic : FactTopics()) {
        SCOPED_TRACE(topic.fileName);
        const std::string bytes = ReadShipped(topic.fileName);
        const std::vector<std::string> lines = SplitCrLf(bytes, topic.fileName);
        EXPECT_GT(lines.size(), 12u);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 79u) << "line " << i + 1;
            // A tab or other control byte would show as a glyph, not as the spacing it was meant to give.
            for (unsigned char c : lines[i]) EXPECT_TRUE(c >= 32 && c != 127) << "line " << i + 1 << " byte " << +c;
        }
    }
}

TEST(FactFiles, EveryFileOpensPagesAndPrints) {
    for (const FactTopic& topic : FactTopics()) {
        SCOPED_TRACE(topic.fileName);
        const std::vector<std::string> lines = SplitCrLf(ReadShipped(topic.fileName), topic.fileName);
        TestConsole t;
        CopyToWorkingDir(t, topic.fileName);
        // The topic, yes to printing, a key for the paper, one for each page prompt, one for the end prompt.
        const size_t pageKeys = topic.fullScreen || lines.size() <= 12 ? 0 : (lines.size() - 12 + 12) / 13;
        t.Keys(std::string(1, topic.key), "y\r", " ", std::string(pageKeys + 1, ' '), "q");
        kit::DrawTitleBox(t.con.screen);
        kit::ClearWorkArea(t.con.screen);
        EXPECT_EQ(FactViewer(t.con), kit::MenuEntry::Top);
        EXPECT_TRUE(t.keys.keys.empty());

        ASSERT_EQ(t.printer.jobs.size(), 1u);
        const std::vector<std::string>& printed = t.printer.jobs[0];
        ASSERT_EQ(printed.size(), 3 + lines.size() + 2);
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(printed[3 + i], "  " + lines[i]);
        EXPECT_EQ(printed[printed.size() - 2], "");
        EXPECT_EQ(printed.back(), "");
        // Nothing scrolled the TitleBox away.
        EXPECT_EQ(t.Row(1), "\xC9" + std::string(78, '\xCD') + "\xBB");
    }
}

// Line n (from 1) opens a page: the viewer shows lines 1 to 12 on the first page and 13 lines on every later one.
bool OpensAPage(size_t n) { return n == 1 || (n >= 13 && (n - 13) % 13 == 0); }

TEST(FactFiles, EverySectionOpensAPage) {
    struct Case {
        const char* file;
        std::vector<std::string> headings;  // the start of each section's heading, in order
    };
    const Case cases[] = {
        {"apparent.dat",
         {"HOW TO READ THE TABLE", "WHAT THE NUMBERS MEAN", "STAYING SAFE IN THE HEAT",
          "THE TEMPERATURE-HUMIDITY INDEX"}},
        {"bib.dat", {"TEXTBOOKS", "HISTORY", "PUBLIC SOURCES"}},
        {"climate.dat",
         {"WHY WE HAVE SEASONS", "WHAT MAKES ONE CLIMATE", "THE GREAT WIND BELTS", "CLIMATE TYPES",
          "PATTERNS THAT COME AND GO"}},
        {"drought.dat", {"FLOODING"}},
        {"forecast.dat", {"THE BAROMETER", "THE WIND", "THE SKY", "HOW THE WEATHER SERVICE FORECASTS"}},
        {"hilo.dat",
         {"WORLD AND NATIONAL RECORDS", "SOME STATE RECORD HIGHS", "SOME STATE RECORD LOWS", "FAST CHANGES"}},
        {"huricane.dat",
         {"HOW A HURRICANE GROWS", "THE SAFFIR-SIMPSON HURRICANE WIND SCALE", "HURRICANE SEASON AND NAMES"}},
        {"layer.dat", {"THE LAYERS AT A GLANCE", "TROPOSPHERE  -", "STRATOSPHERE  -", "MESOSPHERE  -", "EXOSPHERE  -"}},
        {"light.dat",
         {"LIGHTNING FACTS", "THUNDER", "LIGHTNING SAFETY", "HAIL", "OTHER KINDS OF PRECIPITATION",
          "OTHER SIGHTS IN THE SKY"}},
        {"more.dat", {"CLOUD COVER", "THE TEN MAIN KINDS OF CLOUDS", "WAYS TO TAKE PART"}},
        {"tornado.dat",
         {"HOW TORNADOES FORM", "WHERE AND WHEN", "THE ENHANCED FUJITA (EF) SCALE", "RECORDS", "TORNADO SAFETY"}},
        {"wind.dat", {"THE BEAUFORT WIND SCALE", "SPEED CONVERSIONS", "RECORD WINDS", "WIND CHILL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> lines = SplitCrLf(ReadShipped(c.file), c.file);
        size_t n = 0;  // the line of the heading found last
        for (const std::string& heading : c.headings) {
            const auto isHeading = [&heading](const std::string& line) {
                const size_t text = line.find_first_not_of(' ');
                return text != std::string::npos && line.compare(text, heading.size(), heading) == 0;
            };
            while (n < lines.size() && !isHeading(lines[n])) ++n;
            ASSERT_LT(n, lines.size()) << heading << " is missing";
            EXPECT_TRUE(OpensAPage(++n)) << heading << " stands on line " << n;
        }
    }
}

TEST(FactFiles, HumidityMapFitsOneScreenAboveTheClosingLines) {
    const std::vector<std::string> lines = SplitCrLf(ReadShipped("humid.dat"), "humid.dat");
    ASSERT_LE(lines.size(), 21u);
    TestConsole t;
    CopyToWorkingDir(t, "humid.dat");
    t.Keys("n", "\r");
    kit::DrawTitleBox(t.con.screen);
    kit::ClearWorkArea(t.con.screen);
    EXPECT_THROW(FactViewer(t.con), console::testing::KeysExhausted);
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) EXPECT_EQ(t.Row(i + 1), lines[i]) << "row " << i + 1;
    EXPECT_EQ(t.Row(count + 2), "  Press any key for menu...");
    EXPECT_EQ(t.con.screen.Row(), count + 3);
}

}  // namespace
}  // namespace nimbrel::reference
