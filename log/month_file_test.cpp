#include "log/records/month_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "log/testing/log_console.h"

namespace nimbrel::weatherlog {
namespace {

using testing::Day;
using testing::LogConsole;

// The stored name is the long one in capitals, cut after 8 characters, with up to 3 more as the
// extension. "nim-92JAN" splits as NIM-92JA and N, and "nim-12345JAN" loses its last letter after
// 5JA. Blanks that end the name part are dropped, so "NOYEAR  JAN" gives NOYEAR.JAN, while eight
// characters exactly, as in "nim-5JAN", leave no period.
TEST(MonthFileName, LongAndStoredNamesForBothConventions) {
    struct Case {
        int month;
        int16_t year;
        Naming naming;
        const char* longName;
        const char* stored;
    };
    // Under the Earlier naming the year's sign position stands directly after "nim": a blank for
    // 1992, a minus for -5. The Current naming puts a hyphen first, so -5 gives two in a row.
    const Case cases[] = {
        {1, 1992, Naming::Current, "nim-1992JAN", "NIM-1992.JAN"},
        {1, 1992, Naming::Earlier, "nim 1992JAN", "NIM 1992.JAN"},
        {1, 0, Naming::Current, "NOYEAR  JAN", "NOYEAR.JAN"},
        {1, 0, Naming::Earlier, "NOYEAR  JAN", "NOYEAR.JAN"},
        {1, 92, Naming::Current, "nim-92JAN", "NIM-92JA.N"},
        {1, 12345, Naming::Current, "nim-12345JAN", "NIM-1234.5JA"},
        {1, -5, Naming::Earlier, "nim-5JAN", "NIM-5JAN"},
        {1, -5, Naming::Current, "nim--5JAN", "NIM--5JA.N"},
        {12, 1991, Naming::Earlier, "nim 1991DEC", "NIM 1991.DEC"},
        {9, -32768, Naming::Current, "nim--32768SEP", "NIM--327.68S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LongName(c.month, c.year, c.naming), c.longName) << c.stored;
        EXPECT_EQ(StoredName(LongName(c.month, c.year, c.naming)), c.stored) << c.longName;
    }
}

TEST(MonthFileName, EveryYearKeptHasTwelveDistinctFilesUnderEitherNaming) {
    for (Naming naming : {Naming::Current, Naming::Earlier})
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            std::set<std::string> names;
            for (int month = 1; month <= 12; ++month)
                names.insert(StoredName(LongName(month, static_cast<int16_t>(year), naming)));
            ASSERT_EQ(names.size(), 12u) << year;
        }
    // One year further either way, two months share a file.
    for (int beyond : {kFirstYear - 1, kLastYear + 1}) {
        const auto year = static_cast<int16_t>(beyond);
        EXPECT_EQ(StoredName(LongName(6, year, Naming::Current)), StoredName(LongName(7, year, Naming::Current)));
    }
}

// A stored name gives its month back; where two namings give one name, the current naming is read.
TEST(MonthFileName, EveryStoredNameReadsBackAsItsMonth) {
    for (Naming naming : {Naming::Current, Naming::Earlier})
        for (int year = kFirstYear; year <= kLastYear; ++year)
            for (int month = 1; month <= 12; ++month) {
                const NamedMonth named{month, static_cast<int16_t>(year), naming};
                const std::string stored = StoredName(LongName(month, named.year, naming));
                const std::optional<NamedMonth> read = MonthOfStoredName(stored);
                ASSERT_TRUE(read) << stored;
                if (*read == named) continue;
                ASSERT_EQ(StoredName(LongName(read->month, read->year, read->naming)), stored);
                ASSERT_EQ(read->naming, Naming::Current) << stored;
            }
}

TEST(MonthFileName, StoredNamesAndOthers) {
    struct Case {
        const char* stored;
        std::optional<NamedMonth> month;
    };
    const Case cases[] = {
        {"NIM-1992.JAN", NamedMonth{1, 1992, Naming::Current}},
        {"nim-1992.jan", NamedMonth{1, 1992, Naming::Current}},
        {"NIM 1991.DEC", NamedMonth{12, 1991, Naming::Earlier}},
        {"NOYEAR.JAN", NamedMonth{1, 0, Naming::Current}},
        {"NIM-92JA.N", NamedMonth{1, 92, Naming::Current}},
        {"NIM--5JA.N", NamedMonth{1, -5, Naming::Current}},
        {"NIM-5JAN", NamedMonth{1, 5, Naming::Current}},  // also the earlier naming's year -5
        {"Nim-2026.Sep", NamedMonth{9, 2026, Naming::Current}},
        {"nim 92ja.n", NamedMonth{1, 92, Naming::Earlier}},
        {"NIM-0992.JAN", std::nullopt},  // year 992 is NIM-992J.AN
        {"NIM-1234.5JA", std::nullopt},  // year 12345 has no file of its own
        {"NIM-1992.XYZ", std::nullopt},
        {"NIM-1992.JAN.BAK", std::nullopt},
        {"NIM+1992.JAN", std::nullopt},
        {"NIMX1992.JAN", std::nullopt},
        {"NIM-1992.JA", std::nullopt},
        {"NIM-1992JAN", std::nullopt},  // the long name, not the stored one
        {"NIM-92.JAN", std::nullopt},
        {"NIM-0.JAN", std::nullopt},
        {"NOYEARJAN", std::nullopt},
        {"README.TXT", std::nullopt},
        {"NIMB.CFG", std::nullopt},
        {".JAN", std::nullopt},
        {"JAN", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MonthOfStoredName(c.stored), c.month) << c.stored;
}

// The months run from 1 to 12; the numbers just outside, 0 and 13, give empty names instead of
// failing.
TEST(MonthFileName, MonthNameTable) {
    EXPECT_EQ(MonthNameTable(1).abbreviation, "JAN");
    EXPECT_EQ(MonthNameTable(1).fullName, "January");
    EXPECT_EQ(MonthNameTable(9).fullName, "September");
    EXPECT_EQ(MonthNameTable(12).abbreviation, "DEC");
    EXPECT_EQ(MonthNameTable(0).fullName, "");
    EXPECT_EQ(MonthNameTable(13).abbreviation, "");
}

TEST(DayRecord, EncodesEachFieldAtItsOffsetLittleEndian) {
    // Offsets: day 2, high 6, low 8, barometer 10 (binary32), dry 14, wet 16, precipitation 18, snow 22,
    // cloudCover 23 (unaligned); reserved fields zero.
    const std::string american(
        "\x00\x00\x05\x00\x00\x00\x46\x00\xFD\xFF\xC3\xF5\xF0\x41\x32\x00\x2D\x00"
        "\x00\x00\x00\x3F\x59\x64\x00\x00\x00",
        27);
    const std::string metric(
        "\x00\x00\x1F\x00\x00\x00\x15\x00\xF4\xFF\x00\x50\x7D\x44\x12\x00\x0F\x00"
        "\x00\x00\x48\x41\x4E\xFB\xFF\x00\x00",
        27);
    const DayRecord americanDay = Day(5, 70, -3, 30.12f, 50, 45, 0.5f, 'Y', 100);
    const DayRecord metricDay = Day(31, 21, -12, 1013.25f, 18, 15, 12.5f, 'N', -5);
    EXPECT_EQ(EncodeDay(americanDay), american);
    EXPECT_EQ(EncodeDay(metricDay), metric);
    EXPECT_EQ(DecodeDay(american), americanDay);
    EXPECT_EQ(DecodeDay(metric), metricDay);
}

// Byte 26 is the high half of the last reserved field, so 0x22 there reads as 0x2200. Cutting the
// record to 9 bytes keeps only the low half of lowTemp at offset 8; its missing high half counts
// as zero, which still gives 2.
TEST(DayRecord, DecodesForeignAndShortRecordsWithoutComplaint) {
    std::string foreign = EncodeDay(Day(3, 1, 2, 29.9f, 4, 3, 0, 'N', 7));
    foreign[0] = '\x11';
    foreign[26] = '\x22';
    const DayRecord d = DecodeDay(foreign);
    EXPECT_EQ(d.reserved1, 0x11);
    EXPECT_EQ(d.reserved3, 0x2200);
    EXPECT_EQ(d.cloudCover, 7);
    // A truncated record: what is missing reads as zero.
    const DayRecord shortDay = DecodeDay(std::string_view(foreign).substr(0, 9));
    EXPECT_EQ(shortDay.highTemp, 1);
    EXPECT_EQ(shortDay.lowTemp, 2 & 0xFF);
    EXPECT_EQ(shortDay.barometer, 0.0f);
    EXPECT_EQ(shortDay.snow, '\0');
}

TEST(DayRecord, UnitSystemInferredFromTheBarometer) {
    struct Case {
        float barometer;
        const char* system;
    };
    const Case cases[] = {{700.0f, "A"}, {700.5f, "M"}, {30.12f, "A"}, {1013.0f, "M"}, {0.0f, "A"}, {-5.0f, "A"}};
    for (const Case& c : cases)
        EXPECT_EQ(values::Letter(UnitSystemOf(Day(1, 0, 0, c.barometer, 0, 0, 0, 'N', 0))), c.system) << c.barometer;
}

// The base class is constructed before the member, so the console and its files exist when
// MonthFile takes them.
struct OpenMonth : LogConsole {
    MonthFile file{con.files, con};
};

TEST(MonthFile, OpeningAMissingMonthCreatesAnEmptyFile) {
    OpenMonth t;
    t.file.Open(1, 92, Naming::Current);
    EXPECT_TRUE(std::filesystem::exists(t.PathOf("NIM-92JA.N")));
    EXPECT_EQ(std::filesystem::file_size(t.PathOf("NIM-92JA.N")), 0u);
    EXPECT_EQ(t.file.CountDays(), 0);
    t.file.Close();
    EXPECT_FALSE(t.con.files.IsOpen(kMonthFileNumber));
}

// A lookup by exact case would miss these files and start an empty month beside the real one. Only
// the first file listed holds a day, so a count of 1 tells which file was opened.
TEST(MonthFile, AMonthStoredInAnotherCaseIsFoundNotStartedAfresh) {
    const std::string days = EncodeDay(Day(1, 70, 50, 30, 60, 55, 0, 'N', 10));
    struct Case {
        std::vector<std::string> present;  // files in the directory, the first holding the day
        const char* opened;                // the one that must be opened
    };
    const Case cases[] = {
        {{"nim-1992.jan"}, "nim-1992.jan"},
        {{"Nim 1992.Jan"}, "Nim 1992.Jan"},
        {{"NIM-1992.JAN", "nim-1992.jan"}, "NIM-1992.JAN"},  // the name in its own case comes first
    };
    for (const Case& c : cases) {
        OpenMonth t;
        for (const std::string& name : c.present) t.WriteFile(name, name == c.present[0] ? days : "");
        // The fourth character tells the naming: a blank for Earlier, otherwise Current.
        const Naming naming = c.present[0][3] == ' ' ? Naming::Earlier : Naming::Current;
        t.file.Open(1, 1992, naming);
        EXPECT_EQ(t.file.CountDays(), 1) << c.opened;
        // Writing day 2 must lengthen the opened file to two records, 54 bytes, which shows that
        // writes reach the same file as the count.
        t.file.WriteDay(2, Day(2, 1, 1, 30, 1, 1, 0, 'N', 1));
        EXPECT_EQ(t.ReadFile(c.opened).size(), 2u * kRecordSize) << c.opened;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir.Path()), {}),
                  static_cast<long>(c.present.size()) + 1)  // NIMB.CFG beside them, nothing created
            << c.opened;
    }
}

// A partial record at the end is not counted: 26 bytes are no day and 60 bytes are two days with 6
// bytes over. The last case is the longest file whose count still fits 16 bits, one byte short of
// 32768 records.
TEST(MonthFile, CountIsTheLengthInWholeRecords) {
    struct Case {
        size_t bytes;
        int days;
    };
    const Case cases[] = {{0, 0}, {26, 0}, {27, 1}, {54, 2}, {60, 2}, {837, 31}, {884735, 32767}};
    for (const Case& c : cases) {
        OpenMonth t;
        t.WriteFile("NIM-1992.JAN", std::string(c.bytes, '\x01'));
        t.file.Open(1, 1992, Naming::Current);
        EXPECT_EQ(t.file.CountDays(), c.days) << c.bytes;
    }
}

// Day 3 starts at offset 2 * 27 = 54, where the six stray bytes begin. Its 27 bytes cover them all
// and the file ends at 81, a whole number of records.
TEST(MonthFile, ADayAddedAfterStrayBytesOverwritesThem) {
    OpenMonth t;
    const DayRecord first = Day(1, 70, 50, 30.0f, 60, 55, 0, 'N', 10);
    const DayRecord second = Day(2, 71, 51, 29.9f, 61, 56, 0.25f, 'Y', 20);
    const DayRecord third = Day(3, 72, 52, 30.1f, 62, 57, 0, 'N', 30);
    t.WriteFile("NIM-1992.JAN", EncodeDay(first) + EncodeDay(second) + "stray!");
    t.file.Open(1, 1992, Naming::Current);
    ASSERT_EQ(t.file.CountDays(), 2);
    t.file.WriteDay(3, third);
    EXPECT_EQ(t.ReadFile("NIM-1992.JAN"), EncodeDay(first) + EncodeDay(second) + EncodeDay(third));
    EXPECT_EQ(t.file.CountDays(), 3);
    EXPECT_EQ(t.file.ReadDay(2), second);
}

// Day 2 occupies bytes 27 to 53. The whole file is compared, so a write that shifted, shortened or
// touched a neighbouring record would show.
TEST(MonthFile, ReplacingRewritesTheRecordInPlace) {
    OpenMonth t;
    const DayRecord a = Day(1, 1, 1, 30.0f, 1, 1, 0, 'N', 1);
    const DayRecord b = Day(2, 2, 2, 30.0f, 2, 2, 0, 'N', 2);
    const DayRecord c = Day(3, 3, 3, 30.0f, 3, 3, 0, 'N', 3);
    t.WriteDays("NIM-1992.JAN", {a, b, c});
    t.file.Open(1, 1992, Naming::Current);
    const DayRecord replaced = Day(2, 90, 80, 1013.0f, 85, 70, 4.0f, 'x', 50);
    t.file.WriteDay(2, replaced);
    EXPECT_EQ(t.ReadFile("NIM-1992.JAN"), EncodeDay(a) + EncodeDay(replaced) + EncodeDay(c));
}

TEST(MonthFile, AFileTooLongForASixteenBitCountRaisesOverflow) {
    OpenMonth t;
    t.WriteFile("NIM-1992.JAN", "");
    std::filesystem::resize_file(t.PathOf("NIM-1992.JAN"), 884736);
    t.file.Open(1, 1992, Naming::Current);
    t.Keys("\r");  // the error screen's prompt
    try {
        t.file.CountDays();
        ADD_FAILURE() << "no failure raised";
    } catch (const kit::Unwind& unwind) {
        EXPECT_EQ(unwind.to, &kDayEntry);
    }
    EXPECT_TRUE(t.keys.keys.empty()) << "the error screen was not shown";
}

}  // namespace
}  // namespace nimbrel::weatherlog
