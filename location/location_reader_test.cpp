#include "location/location_reader.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <functional>

#include "kit/routines.h"
#include "kit/testing/test_console.h"

namespace nimbrel::location {
namespace {

using console::testing::InChild;
using console::testing::KeysExhausted;

// The console and the location the readings keep.
struct LocationConsole : kit::testing::TestConsole {
    Location location;
};

// The answers typed into the setup dialogue in most cases: city, state, old files.
constexpr const char* kAnswers = "Millbrook\rIL\rn\r";
// The line the dialogue must append for those answers, byte for byte. DoneFlag is never asked for;
// the dialogue sets it to "1" itself.
constexpr const char* kMillbrook = "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n";

struct Fields {
    const char* city;
    const char* state;
    const char* oldFiles;
    const char* done;
};

// The label names the table row in a failure message, since the callers run many cases through the
// same four checks.
void ExpectRecord(const LocationRecord& r, const Fields& f, const std::string& label) {
    EXPECT_EQ(r.city, f.city) << label;
    EXPECT_EQ(r.state, f.state) << label;
    EXPECT_EQ(r.oldFilesAnswer, f.oldFiles) << label;
    EXPECT_EQ(r.doneFlag, f.done) << label;
}

TEST(LocationReader, ReadsTheLastRecordAndAppendsOneLineWhenSetupIsDue) {
    struct Case {
        const char* label;
        std::string file;
        bool setupRequested;
        const char* typed;  // empty: the dialogue must not run
        Fields record;
        std::string fileAfter;
    };
    const std::string twoRecords = "\"Salem\",\"OR\",\"y\",\"1\"\r\n\"Provo\",\"UT\",\"\",\"1\"\r\n";
    const Case cases[] = {
        {"empty file", "", false, kAnswers, {"Millbrook", "IL", "n", "1"}, kMillbrook},
        {"four empty fields",
         "\"\",\"\",\"\",\"\"\r\n",
         false,
         kAnswers,
         {"Millbrook", "IL", "n", "1"},
         std::string("\"\",\"\",\"\",\"\"\r\n") + kMillbrook},
        {"the last of several counts", twoRecords, false, "", {"Provo", "UT", "", "1"}, twoRecords},
        {"an unfinished last record",
         twoRecords + "\"Reno\",\"NV\",\"n\",\"\"\r\n",
         false,
         kAnswers,
         {"Millbrook", "IL", "n", "1"},
         twoRecords + "\"Reno\",\"NV\",\"n\",\"\"\r\n" + kMillbrook},
        {"DoneFlag 0 is done",
         "\"Salem\",\"OR\",\"y\",\"0\"\r\n",
         false,
         "",
         {"Salem", "OR", "y", "0"},
         "\"Salem\",\"OR\",\"y\",\"0\"\r\n"},
        {"setup asked for", twoRecords, true, kAnswers, {"Millbrook", "IL", "n", "1"}, twoRecords + kMillbrook},
        {"empty answers", "", false, "\r\r\r", {"", "", "", "1"}, "\"\",\"\",\"\",\"1\"\r\n"},
        {"spread over two lines",
         "\"Salem\",\"OR\"\r\n\"y\",\"1\"\r\n",
         false,
         "",
         {"Salem", "OR", "y", "1"},
         "\"Salem\",\"OR\"\r\n\"y\",\"1\"\r\n"},
        {"unquoted fields, LF line ends",
         "  Salem , OR,y,1\n",
         false,
         "",
         {"Salem", "OR", "y", "1"},
         "  Salem , OR,y,1\n"},
        {"commas inside quotes, no last line end",
         "\"Salem, Marion County\",OR,\"y\",1",
         false,
         "",
         {"Salem, Marion County", "OR", "y", "1"},
         "\"Salem, Marion County\",OR,\"y\",1"},
        {"blank lines around records",
         "\r\n\"Salem\",\"OR\",\"y\",\"1\"\r\n\r\n  \r\n",
         false,
         "",
         {"Salem", "OR", "y", "1"},
         "\r\n\"Salem\",\"OR\",\"y\",\"1\"\r\n\r\n  \r\n"},
        {"an empty unquoted DoneFlag",
         "Salem,OR,y,\r\n",
         false,
         kAnswers,
         {"Millbrook", "IL", "n", "1"},
         std::string("Salem,OR,y,\r\n") + kMillbrook},
        // Made by copying from the keyboard as the error screen shows: the copy ends with Ctrl-Z (F6).
        {"four empty fields and an end mark",
         "\"\",\"\",\"\",\"\" \r\n\x1a",
         false,
         kAnswers,
         {"Millbrook", "IL", "n", "1"},
         std::string("\"\",\"\",\"\",\"\" \r\n\x1a") + kMillbrook},
        {"a record after the end mark",
         std::string("\"\",\"\",\"\",\"\"\r\n\x1a") + kMillbrook,
         false,
         "",
         {"Millbrook", "IL", "n", "1"},
         std::string("\"\",\"\",\"\",\"\"\r\n\x1a") + kMillbrook},
    };
    for (const Case& c : cases) {
        LocationConsole t;
        t.WriteFile("NIMB.CFG", c.file);
        t.location.setupRequested = c.setupRequested;
        t.Keys(c.typed);
        kit::ClearWorkArea(t.con.screen);
        LocationReader(t.con, t.location);
        ExpectRecord(t.location.record, c.record, c.label);
        EXPECT_EQ(t.ReadFile("NIMB.CFG"), c.fileAfter) << c.label;
        EXPECT_FALSE(t.location.setupRequested) << c.label;
        EXPECT_FALSE(t.con.files.IsOpen(kFileNumber)) << c.label;
        EXPECT_TRUE(t.keys.keys.empty()) << c.label;
    }
}

TEST(LocationReader, AnUnfinishedLastLineIsEndedBeforeTheNewRecord) {
    struct Case {
        const char* label;
        std::string file;
        std::string added;  // what comes between the old contents and the new record
    };
    const Case cases[] = {
        {"no line end", "\"Springfield\",\"IL\",\"n\",\"1\"", "\r\n"},
        {"four empty fields, no line end", "\"\",\"\",\"\",\"\"", "\r\n"},
        {"an unclosed quote", "\"Springfield\",\"IL\",\"n\",\"1", "\"\r\n"},
        {"an unclosed quote and blanks", "\"Springfield\",\"IL\",\"n\",\"1  ", "\"\r\n"},
        {"unquoted, no line end", "Salem,OR,y,1", "\r\n"},
        {"a blank after the last quote", "\"Salem\",\"OR\",\"y\",\"1\" ", "\r\n"},
        {"an end mark right after the record", "\"\",\"\",\"\",\"\"\x1a", "\r\n"},
        {"LF", "\"Salem\",\"OR\",\"y\",\"1\"\n", ""},
        {"CR alone", "\"Salem\",\"OR\",\"y\",\"1\"\r", ""},
        {"blanks after the line end", "\"Salem\",\"OR\",\"y\",\"1\"\r\n  ", ""},
    };
    for (const Case& c : cases) {
        LocationConsole t;
        t.WriteFile("NIMB.CFG", c.file);
        t.location.setupRequested = true;  // the U key
        t.Keys(kAnswers);
        LocationReader(t.con, t.location);
        EXPECT_EQ(t.ReadFile("NIMB.CFG"), c.file + c.added + kMillbrook) << c.label;
        // Read again: the new record is the last one, and it is finished.
        t.location.record = {};
        LocationReader(t.con, t.location);
        ExpectRecord(t.location.record, {"Millbrook", "IL", "n", "1"}, c.label);
    }
}

TEST(LocationReader, FindsTheFileUnderEitherName) {
    LocationConsole t;
    t.WriteFile("nimb.cfg", "\"Salem\",\"OR\",\"y\",\"1\"\r\n");
    LocationReader(t.con, t.location);
    EXPECT_EQ(t.location.record.city, "Salem");

    t.WriteFile("NIMB.CFG", "");  // the capitals come first
    t.Keys(kAnswers);
    LocationReader(t.con, t.location);
    EXPECT_EQ(t.ReadFile("NIMB.CFG"), kMillbrook);
    EXPECT_EQ(t.ReadFile("nimb.cfg"), "\"Salem\",\"OR\",\"y\",\"1\"\r\n");
}

TEST(LocationReader, MissingFileShowsHowToMakeItAndCreatesNothing) {
    LocationConsole t;
    t.location.setupRequested = true;
    t.Keys("\r");  // the error screen's prompt
    EXPECT_THROW(LocationReader(t.con, t.location), kit::Unwind);
    EXPECT_FALSE(t.con.files.Exists("NIMB.CFG"));
    EXPECT_FALSE(t.con.files.Exists("nimb.cfg"));
    EXPECT_TRUE(t.location.setupRequested);

    LocationConsole stopped;
    EXPECT_THROW(LocationReader(stopped.con, stopped.location), KeysExhausted);
    EXPECT_EQ(stopped.Row(2), "  ********  ERROR # 53   ********");
    EXPECT_EQ(stopped.Row(8), "COPY CON NIMB.CFG <enter>");
}

TEST(LocationReader, FileEndingInsideARecordFailsEveryTimeWithTheFileClosed) {
    LocationConsole t;
    t.WriteFile("NIMB.CFG", "\"Salem\",\"OR\",\"y\",\"1\"\r\n\"Provo\",\"UT\"\r\n");
    for (int reading = 0; reading < 2; ++reading) {
        t.Keys("\r");
        EXPECT_THROW(LocationReader(t.con, t.location), kit::Unwind);
        EXPECT_FALSE(t.con.files.IsOpen(kFileNumber));
    }
    LocationConsole stopped;
    stopped.WriteFile("NIMB.CFG", "\"Provo\",\"UT\",\"n");
    EXPECT_THROW(LocationReader(stopped.con, stopped.location), KeysExhausted);
    EXPECT_EQ(stopped.Row(2), "  ********  ERROR # 62   ********");
    EXPECT_EQ(stopped.ReadFile("NIMB.CFG"), "\"Provo\",\"UT\",\"n");
}

TEST(LocationReader, AFailedAppendShowsItsErrorAndLeavesTheFileAndTheRequest) {
    struct Case {
        bool diskFull;      // otherwise the file may only be read
        const char* typed;  // the dialogue runs only when the file could be opened for appending
        const char* error;
    };
    const Case cases[] = {
        {true, kAnswers, "  ********  ERROR # 61   ********"},
        {false, "", "  ********  ERROR # 70   ********"},
    };
    const std::string before = "\"Salem\",\"OR\",\"y\",\"1\"\r\n";
    for (const Case& c : cases) {
        LocationConsole t;
        t.WriteFile("NIMB.CFG", before);
        const int status = InChild([&] {
            if (c.diskFull) {
                ::signal(SIGXFSZ, SIG_IGN);
                // Room for a few bytes of the new line only: what was written of it must not stay.
                const rlimit limit{before.size() + 6, before.size() + 6};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            } else {
                using std::filesystem::perms;
                std::filesystem::permissions(t.PathOf("NIMB.CFG"), perms::owner_read | perms::others_read);
                // Permissions do not bind the superuser; the child gives up its rights first.
                if (::geteuid() == 0 &&
                    (::chown(t.dir.Path().c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                    return 3;
            }
            t.location.setupRequested = true;
            t.Keys(c.typed);
            try {
                LocationReader(t.con, t.location);  // stops at the error screen's prompt
            } catch (const KeysExhausted&) {}
            if (t.Row(2) != c.error) return 4;
            return t.location.setupRequested && !t.con.files.IsOpen(kFileNumber) && t.keys.keys.empty() ? 0 : 5;
        });
        EXPECT_EQ(status, 0) << c.error;
        EXPECT_EQ(t.ReadFile("NIMB.CFG"), before) << c.error;
    }
}

TEST(SetupDialogue, AsksAtRow9AndWipesEachAnswer) {
    using console::testing::TrimmedRow;
    LocationConsole t;
    t.WriteFile("NIMB.CFG", "");
    kit::ClearWorkArea(t.con.screen);
    t.Keys("Millbrook\rIL\rno thanks\r");
    LocationReader(t.con, t.location);
    // The screens waited on as the questions came.
    const console::Screen* state = t.AtWaitShowing("What state");
    ASSERT_TRUE(state);
    EXPECT_EQ(TrimmedRow(*state, 9), "      What state do you live in (two letters) :");
    const console::Screen* oldFiles = t.AtWaitShowing("If this is the first time");
    ASSERT_TRUE(oldFiles);
    EXPECT_EQ(TrimmedRow(*oldFiles, 9), "      Do you have any of the Database files from Version 3.5e");
    EXPECT_EQ(TrimmedRow(*oldFiles, 10), "      If this is the first time you've used this program, answer No (y/n) :");

    EXPECT_EQ(t.Row(9), "      Do you have any of the Database files from Version 3.5e");
    // The answer runs past column 80; its rest on row 11 is wiped with the row.
    EXPECT_EQ(t.Row(10), "      If this is the first time you've used this program, answer No (y/n) : no t");
    EXPECT_EQ(t.Row(11), "");
    EXPECT_EQ(t.con.screen.Row(), 12);
    EXPECT_EQ(t.con.screen.Col(), 1);
    EXPECT_EQ(t.location.record.oldFilesAnswer, "no thanks");
}

TEST(SetupDialogue, AnswersReadBackAsTyped) {
    struct Case {
        const char* typed;
        Fields record;
        const char* line;
    };
    const Case cases[] = {
        // A double quote cannot be stored inside a field: it is dropped, and the rest reads back.
        {"St. \"Mary\"\rI\"D\r\"y\r", {"St. Mary", "ID", "y", "1"}, "\"St. Mary\",\"ID\",\"y\",\"1\"\r\n"},
        {"\"Salem, Marion County\"\rOR\rY\r",
         {"Salem, Marion County", "OR", "Y", "1"},
         "\"Salem, Marion County\",\"OR\",\"Y\",\"1\"\r\n"},
        // Z\x81rich is Zurich with u-umlaut in code page 437.
        {"Z\x81rich\rZH\rn\r", {"Z\x81rich", "ZH", "n", "1"}, "\"Z\x81rich\",\"ZH\",\"n\",\"1\"\r\n"},
    };
    for (const Case& c : cases) {
        LocationConsole t;
        t.WriteFile("NIMB.CFG", "");
        t.Keys(c.typed);
        LocationReader(t.con, t.location);
        ExpectRecord(t.location.record, c.record, c.typed);
        EXPECT_EQ(t.ReadFile("NIMB.CFG"), c.line) << c.typed;

        t.location.record = {};
        LocationReader(t.con, t.location);
        ExpectRecord(t.location.record, c.record, c.typed);
    }
}

}  // namespace
}  // namespace nimbrel::location
