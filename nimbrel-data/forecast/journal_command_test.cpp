#include "nimbrel-data/forecast/journal_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "console/testing/temp_dir.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {
namespace {

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(JournalCommand, OnCreatesOffRenamesAndOnRenamesBack) {
    console::testing::TempDir dir;
    struct Step {
        bool on;
        std::string message;
        std::set<std::string> names;
    };
    const Step steps[] = {
        {false, "Forecast journal already off.", {}},
        {true,
         "Forecast journal switched on: NIMBFCST.LOG created; every forecast from now on adds a line to it.",
         {"NIMBFCST.LOG"}},
        {true, "Forecast journal already on: NIMBFCST.LOG holds 0 entries.", {"NIMBFCST.LOG"}},
    };
    for (const Step& step : steps) {
        const Switched switched = SwitchJournal(dir.Path(), step.on);
        EXPECT_EQ(switched.status, kSuccess);
        EXPECT_EQ(switched.message, step.message);
        EXPECT_EQ(Names(dir.Path()), step.names);
    }
    EXPECT_EQ(Read(dir.Path() / "NIMBFCST.LOG"), "");

    // Entries are kept through off and on, whatever the letter case the file was found in.
    const std::string entries = "{\"a\":1}\n\n{\"b\":2}\n";
    std::filesystem::remove(dir.Path() / "NIMBFCST.LOG");
    std::ofstream(dir.Path() / "nimbfcst.log") << entries;
    const Step more[] = {
        {false,
         "Forecast journal switched off: nimbfcst.log renamed NIMBFCST.OFF, its 2 entries kept.",
         {"NIMBFCST.OFF"}},
        {false, "Forecast journal already off: NIMBFCST.OFF holds 2 entries.", {"NIMBFCST.OFF"}},
        {true,
         "Forecast journal switched on again: NIMBFCST.OFF renamed NIMBFCST.LOG, its 2 entries kept.",
         {"NIMBFCST.LOG"}},
    };
    for (const Step& step : more) {
        const Switched switched = SwitchJournal(dir.Path(), step.on);
        EXPECT_EQ(switched.status, kSuccess);
        EXPECT_EQ(switched.message, step.message);
        EXPECT_EQ(Names(dir.Path()), step.names);
    }
    EXPECT_EQ(Read(dir.Path() / "NIMBFCST.LOG"), entries);
}

TEST(JournalCommand, OffNeverOverwritesTheEntriesOfAnEarlierOff) {
    console::testing::TempDir dir;
    std::ofstream(dir.Path() / "NIMBFCST.LOG") << "{\"new\":1}\n";
    std::ofstream(dir.Path() / "nimbfcst.off") << "{\"old\":1}\n";
    const Switched switched = SwitchJournal(dir.Path(), false);
    EXPECT_EQ(switched.status, kRefused);
    EXPECT_EQ(switched.message, "nimbfcst.off is there already; move it away first, or its entries would be lost");
    EXPECT_EQ(Read(dir.Path() / "nimbfcst.off"), "{\"old\":1}\n");
    EXPECT_EQ(Read(dir.Path() / "NIMBFCST.LOG"), "{\"new\":1}\n");

    EXPECT_EQ(SwitchJournal(dir.Path() / "missing", true).status, kRefused);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

}  // namespace
}  // namespace nimbrel::companion
