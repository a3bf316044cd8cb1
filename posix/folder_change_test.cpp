#include "posix/folder_change.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "posix/system_call.h"
#include "posix/testing/folder.h"
#include "posix/whole_files.h"

namespace nimbrel::posix {
namespace {

namespace fs = std::filesystem;
using testing::Folder;
using testing::ModeOf;

// Staged one at a time, and all at once among more files than are synced one by one (written on several threads).
TEST(FolderChange, CommitPutsEveryFileInPlaceAndLeavesNoStaging) {
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "staged together" : "staged one at a time");
        Folder dir;
        dir.Write("NIM-1992.JAN", "old january");
        ::chmod(dir.Path("NIM-1992.JAN").c_str(), 0640);
        dir.Write("drought.dat", "not in the change");
        std::map<std::string, std::string> expected{{"NIM-1992.JAN", "new january"},
                                                    {"NIMB.CFG", "new location"},
                                                    {"drought.dat", "not in the change"},
                                                    {"place", "0600"}};
        std::vector<FolderChange::FileToStage> files{
            {"NIM-1992.JAN", "new january", {}},
            {"NIMB.CFG", "new location", {std::nullopt, timespec{1000000000, 5}}},
            {"place", "0600", {0600, std::nullopt}}};
        if (together)
            for (size_t i = 0; i <= kMostSyncedOneByOne; ++i) {
                const std::string name = "more" + std::to_string(i);
                expected[name] = name;
                files.push_back({name, expected[name], {}});
            }
        {
            FolderChange change(dir.Path(), "restore");
            ASSERT_TRUE(change.Begun().Ok()) << change.Begun().Message();
            EXPECT_EQ(change.Interrupted().how, Settled::Nothing);
            if (together) {
                ASSERT_TRUE(change.StageFiles(files).Ok());
            } else {
                for (const FolderChange::FileToStage& file : files)
                    ASSERT_TRUE(change.Stage(file.name, file.bytes, file.how).Ok()) << file.name;
            }
            // Nothing of it is in the folder before the commit.
            EXPECT_EQ(dir.Read("NIM-1992.JAN"), "old january");
            EXPECT_FALSE(fs::exists(dir.Path("NIMB.CFG")));
            ASSERT_TRUE(change.Commit().Ok());
        }
        EXPECT_EQ(dir.Snapshot(), expected);
        EXPECT_EQ(ModeOf(dir.Path("NIM-1992.JAN")), 0640u);  // the mode of the file it replaced
        EXPECT_EQ(ModeOf(dir.Path("NIMB.CFG")), 0666u & ~Umask());
        EXPECT_EQ(ModeOf(dir.Path("place")), 0600u);
        struct stat st {};
        ::stat(dir.Path("NIMB.CFG").c_str(), &st);
        EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
        EXPECT_EQ(FinishInterruptedChange(dir.Path()).how, Settled::Nothing);
    }
}

TEST(FolderChange, AChangeNotCommittedLeavesTheFolderAsItWas) {
    Folder dir;
    dir.Write("NIM-1992.JAN", "old");
    const auto before = dir.Snapshot();
    {
        FolderChange change(dir.Path(), "import");
        ASSERT_TRUE(change.Stage("NIM-1992.JAN", "new").Ok());
        ASSERT_TRUE(change.StageFolder("nimbrel-2026-06-01").Ok());
        ASSERT_TRUE(change.Stage("nimbrel-2026-06-01/NIMB.CFG", "x").Ok());
        // A file whose writing fails ends the change: nothing more is staged, and nothing is committed.
        const Status failed =
            change.Stage("NIM-1992.FEB", NewFile{}, [](int) { return Failed("cannot read the backup", EIO); });
        EXPECT_EQ(failed.Message(), "cannot read the backup: input/output error");
        EXPECT_FALSE(change.Stage("NIM-1992.MAR", "x").Ok());
        EXPECT_EQ(change.Commit().Message(), "cannot read the backup: input/output error");
    }
    EXPECT_EQ(dir.Snapshot(), before);
}

TEST(FolderChange, NamesOutsideTheFolderAreRefused) {
    Folder dir;
    FolderChange change(dir.Path(), "restore");
    for (const char* name : {"", ".", "..", "../x", ".nimbrel-change", "a/b", "/etc/passwd", "missing/x"})
        EXPECT_EQ(change.Stage(name, "x").err, EINVAL) << name;
    EXPECT_EQ(change.StageFolder("a/b").err, EINVAL);
    // A set with one such name among its files stages none of them.
    EXPECT_EQ(change.StageFiles({{"NIM-1992.JAN", "x", {}}, {"../x", "x", {}}}).err, EINVAL);
    ASSERT_TRUE(change.Commit().Ok());
    EXPECT_TRUE(dir.Snapshot().empty());
}

TEST(FolderChange, AStagedFolderAppearsWithItsFiles) {
    Folder dir;
    dir.Write("nimbrel-2026-05-31", "an older backup");
    {
        FolderChange change(dir.Path(), "backup");
        ASSERT_TRUE(change.StageFolder("nimbrel-2026-06-01").Ok());
        ASSERT_TRUE(change.Stage("nimbrel-2026-06-01/NIM-1992.JAN", "days").Ok());
        ASSERT_TRUE(change.Stage("nimbrel-2026-06-01/MANIFEST.json", "{}").Ok());
        ASSERT_TRUE(change.Commit().Ok());
    }
    EXPECT_EQ(dir.Snapshot(), (std::map<std::string, std::string>{{"nimbrel-2026-05-31", "an older backup"},
                                                                  {"nimbrel-2026-06-01", "/"},
                                                                  {"nimbrel-2026-06-01/MANIFEST.json", "{}"},
                                                                  {"nimbrel-2026-06-01/NIM-1992.JAN", "days"}}));
}

TEST(FolderChange, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
    Folder dir, elsewhere;
    elsewhere.Write("NIM-1992.FEB", "old february");
    fs::create_symlink(elsewhere.Path("NIM-1992.FEB"), dir.Path("NIM-1992.FEB"));
    {
        FolderChange change(dir.Path(), "restore");
        ASSERT_TRUE(change.Stage("NIM-1992.FEB", "new february").Ok());
        ASSERT_TRUE(change.Commit().Ok());
    }
    EXPECT_TRUE(fs::is_symlink(dir.Path("NIM-1992.FEB")));
    EXPECT_EQ(elsewhere.Snapshot(), (std::map<std::string, std::string>{{"NIM-1992.FEB", "new february"}}));
    {
        FolderChange change(dir.Path(), "restore");
        ASSERT_TRUE(change.Stage("NIM-1992.FEB", "newer").Ok());
        EXPECT_EQ(elsewhere.Snapshot().size(), 2u);  // staged beside the file
    }
    EXPECT_EQ(elsewhere.Snapshot(), (std::map<std::string, std::string>{{"NIM-1992.FEB", "new february"}}));
    EXPECT_EQ(dir.Snapshot().size(), 1u);
}

TEST(FolderChange, OneChangeOfAFolderAtATime) {
    Folder dir;
    FolderChange first(dir.Path(), "restore");
    ASSERT_TRUE(first.Begun().Ok());
    FolderChange second(dir.Path(), "import");
    EXPECT_EQ(second.Begun().Message(),
              "cannot change the folder: another change of it is under way (a restore or an import)");
    EXPECT_EQ(second.Begun().err, EWOULDBLOCK);
    EXPECT_EQ(FinishInterruptedChange(dir.Path()).how, Settled::Busy);
    EXPECT_EQ(FolderChange(dir.Path() + "/missing", "restore").Begun().Message(),
              "cannot open the folder: no such file or directory");
}

// The states a run that is killed can leave, made by hand, and what the next run makes of each: with the files
// staged in the staging folder itself (as a few files are, and as every change was staged before there were parts),
// and in its parts (as a set of many files is).
TEST(FolderChange, TheNextRunFinishesAWholeRecordAndUndoesAnythingLess) {
    const std::string record = "nimbrel folder change\nwhat restore\nput 0\tNIM-1992.JAN\nput 1\tNIM%091992.FEB\nend\n";
    const std::string parted =
        "nimbrel folder change\nwhat restore\nput part0/0\tNIM-1992.JAN\nput part1/1\tNIM%091992.FEB\nend\n";
    struct Case {
        const char* label;
        std::map<std::string, std::string> staging;  // the files of .nimbrel-change
        Settled how;
        std::string january, february;  // afterwards; "" for none
        size_t files;
    };
    const Case cases[] = {
        {"staged, no record", {{"0", "new jan"}, {"1", "new feb"}}, Settled::Undone, "old jan", "", 0},
        {"a record being written",
         {{"0", "new jan"}, {"1", "new feb"}, {"record.new", record}},
         Settled::Undone,
         "old jan",
         "",
         0},
        {"a record without its end",
         {{"0", "new jan"}, {"record", record.substr(0, record.size() - 4)}},
         Settled::Undone,
         "old jan",
         "",
         0},
        {"a whole record",
         {{"0", "new jan"}, {"1", "new feb"}, {"record", record}},
         Settled::Finished,
         "new jan",
         "new feb",
         2},
        {"a whole record, one file in place",
         {{"1", "new feb"}, {"record", record}},
         Settled::Finished,
         "old jan",
         "new feb",
         1},
        {"a whole record, every file in place", {{"record", record}}, Settled::Finished, "old jan", "", 0},
        {"nothing staged yet", {}, Settled::Nothing, "old jan", "", 0},
        {"staged in parts, no record",
         {{"part0/0", "new jan"}, {"part1/1", "new feb"}, {"part2/", ""}},
         Settled::Undone,
         "old jan",
         "",
         0},
        {"parts made, nothing staged in them", {{"part0/", ""}, {"part1/", ""}}, Settled::Undone, "old jan", "", 0},
        {"staged in parts, a whole record",
         {{"part0/0", "new jan"}, {"part1/1", "new feb"}, {"record", parted}},
         Settled::Finished,
         "new jan",
         "new feb",
         2},
        {"staged in parts, a whole record, one file in place",
         {{"part0/", ""}, {"part1/1", "new feb"}, {"record", parted}},
         Settled::Finished,
         "old jan",
         "new feb",
         1},
        {"staged in parts, every file in place and the parts removed",
         {{"record", parted}},
         Settled::Finished,
         "old jan",
         "",
         0},
    };
    for (const Case& c : cases) {
        Folder dir;
        dir.Write("NIM-1992.JAN", "old jan");
        fs::create_directory(dir.Path(".nimbrel-change"));
        dir.Write(".nimbrel-change/what", "restore");  // as a change notes it when it begins
        for (const auto& [name, bytes] : c.staging) {
            // "part0/" a part; "part0/0" a file staged in it.
            if (const size_t slash = name.find('/'); slash != std::string::npos)
                fs::create_directories(dir.Path(".nimbrel-change/" + name.substr(0, slash)));
            if (!name.ends_with('/')) dir.Write(".nimbrel-change/" + name, bytes);
        }
        const Settling settled = FinishInterruptedChange(dir.Path());
        EXPECT_EQ(settled.how, c.how) << c.label;
        EXPECT_EQ(settled.what, "restore") << c.label;
        EXPECT_EQ(settled.files, c.files) << c.label;
        EXPECT_TRUE(settled.status.Ok()) << c.label;
        std::map<std::string, std::string> expected{{"NIM-1992.JAN", c.january}};
        if (!c.february.empty()) expected["NIM\t1992.FEB"] = c.february;
        EXPECT_EQ(dir.Snapshot(), expected) << c.label;
    }
    EXPECT_EQ(Describe({Settled::Finished, "restore", 3, {}}),
              "an interrupted restore was finished: 3 files put in place");
    EXPECT_EQ(Describe({Settled::Undone, "import", 0, {}}),
              "an interrupted import was undone: the folder is as it was before it");
}

TEST(FolderChange, AnUndoRemovesWhatWasStagedBesideALinksFile) {
    Folder dir, elsewhere;
    elsewhere.Write("NIM-1992.FEB", "old");
    elsewhere.Write(".NIM-1992.FEB.nimbrel-change", "staged");
    fs::create_symlink(elsewhere.Path("NIM-1992.FEB"), dir.Path("NIM-1992.FEB"));
    fs::create_directory(dir.Path(".nimbrel-change"));
    dir.Write(".nimbrel-change/outside", elsewhere.Path(".NIM-1992.FEB.nimbrel-change") + "\n");
    EXPECT_EQ(FinishInterruptedChange(dir.Path()).how, Settled::Undone);
    EXPECT_EQ(elsewhere.Snapshot(), (std::map<std::string, std::string>{{"NIM-1992.FEB", "old"}}));
    EXPECT_EQ(dir.Snapshot().size(), 1u);  // the link
}

// A folder may come from someone else (unpacked from an archive) with a record of its own making: what it names
// outside the folder is neither moved nor removed, and a staging folder that is a link is not followed.
TEST(FolderChange, ARecordThatLeadsOutsideTheFolderMovesAndRemovesNothingThere) {
    Folder dir, victim;
    victim.Write("bashrc", "the user's own");
    victim.Write("kept", "the user's own too");
    const auto untouched = victim.Snapshot();
    struct Case {
        const char* label;
        std::string record, outside;
        bool linkedPart = false;  // the staging folder's "part0" is a link to the other folder
    };
    const Case cases[] = {
        {"a target outside", "nimbrel folder change\nwhat restore\nput 0\t" + victim.Path("bashrc") + "\nend\n", ""},
        {"a staged file outside",
         "nimbrel folder change\nwhat restore\nput " + victim.Path("kept") + "\tNIMB.CFG\nend\n", ""},
        {"a target in a parent", "nimbrel folder change\nwhat restore\nput 0\t../bashrc\nend\n", ""},
        {"an outside file to remove", "", victim.Path("kept") + "\n"},
        {"a part that is a link", "nimbrel folder change\nwhat import\nput part0/bashrc\tNIMB.CFG\nend\n", "", true},
        {"a part in a parent", "nimbrel folder change\nwhat import\nput ../0\tNIMB.CFG\nend\n", ""},
    };
    for (const Case& c : cases) {
        fs::create_directory(dir.Path(".nimbrel-change"));
        dir.Write(".nimbrel-change/0", "the stranger's");
        if (!c.record.empty()) dir.Write(".nimbrel-change/record", c.record);
        if (!c.outside.empty()) dir.Write(".nimbrel-change/outside", c.outside);
        if (c.linkedPart) fs::create_directory_symlink(victim.Path(), dir.Path(".nimbrel-change/part0"));
        const Settling settled = FinishInterruptedChange(dir.Path());
        EXPECT_EQ(settled.how, Settled::Undone) << c.label;
        EXPECT_EQ(victim.Snapshot(), untouched) << c.label;
        EXPECT_TRUE(dir.Snapshot().empty()) << c.label;
    }
    fs::create_directory_symlink(victim.Path(), dir.Path(".nimbrel-change"));
    const Settling refused = FinishInterruptedChange(dir.Path());
    EXPECT_EQ(refused.status.Message(),
              "cannot settle the folder: " + dir.Path(".nimbrel-change") + " is not a folder a change made: move it away");
    EXPECT_EQ(refused.what, "change");  // its record unread, the message still names the work
    EXPECT_EQ(victim.Snapshot(), untouched);
}

// Disarms the seam however the test ends.
struct Armed {
    Armed(uint64_t n, int err) { FailSystemCall(n, err); }
    ~Armed() { FailSystemCall(0, 0); }
};

// Every system call of a change failing in turn: afterwards, and after the next run has settled the folder, it is
// wholly as it was or wholly changed, with nothing staged left; and the next run says which.
TEST(FolderChange, EveryCallFailingLeavesTheFolderWhollyOldOrWhollyNew) {
    auto run = [](const Folder& dir) {
        FolderChange change(dir.Path(), "restore");
        Status status = change.Stage("NIM-1992.JAN", "new jan");
        if (status.Ok()) status = change.Stage("NIM-1992.FEB", "new feb");
        if (status.Ok()) status = change.Commit();
        return status;
    };
    const std::map<std::string, std::string> before{{"NIM-1992.JAN", "old jan"}};
    const std::map<std::string, std::string> after{{"NIM-1992.JAN", "new jan"}, {"NIM-1992.FEB", "new feb"}};
    uint64_t calls = 0;
    {
        Folder dir;
        dir.Write("NIM-1992.JAN", "old jan");
        Armed counting(0, 0);
        ASSERT_TRUE(run(dir).Ok());
        calls = SystemCallsMade();
        EXPECT_EQ(dir.Snapshot(), after);
    }
    for (uint64_t n = 1; n <= calls; ++n) {
        Folder dir;
        dir.Write("NIM-1992.JAN", "old jan");
        Status status;
        {
            Armed armed(n, EIO);
            status = run(dir);
        }
        const auto now = dir.Snapshot();
        const Settling settled = FinishInterruptedChange(dir.Path());
        EXPECT_TRUE(settled.status.Ok()) << "call " << n;
        const auto settledFolder = dir.Snapshot();
        EXPECT_TRUE(settledFolder == before || settledFolder == after) << "call " << n << ": " << status.Message();
        const auto expected = status.Ok() || settled.how == Settled::Finished ? after
                              : settled.how == Settled::Undone                ? before
                                                                              : now;
        EXPECT_EQ(settledFolder, expected) << "call " << n << ": " << status.Message();
    }
}

// The next run's finishing, every call failing in turn: the run after it still finishes the change.
TEST(FolderChange, AFinishThatFailsIsFinishedByTheRunAfterIt) {
    const std::map<std::string, std::string> after{{"NIM-1992.JAN", "new jan"}, {"NIM-1992.FEB", "new feb"}};
    auto interrupted = [](const Folder& dir) {
        dir.Write("NIM-1992.JAN", "old jan");
        fs::create_directory(dir.Path(".nimbrel-change"));
        dir.Write(".nimbrel-change/0", "new jan");
        dir.Write(".nimbrel-change/1", "new feb");
        dir.Write(".nimbrel-change/record",
                  "nimbrel folder change\nwhat restore\nput 0\tNIM-1992.JAN\nput 1\tNIM-1992.FEB\nend\n");
    };
    uint64_t calls = 0;
    {
        Folder dir;
        interrupted(dir);
        Armed counting(0, 0);
        EXPECT_EQ(FinishInterruptedChange(dir.Path()).how, Settled::Finished);
        calls = SystemCallsMade();
    }
    for (uint64_t n = 1; n <= calls; ++n) {
        Folder dir;
        interrupted(dir);
        {
            Armed armed(n, EROFS);
            FinishInterruptedChange(dir.Path());
        }
        const Settling again = FinishInterruptedChange(dir.Path());
        EXPECT_TRUE(again.status.Ok()) << "call " << n;
        EXPECT_EQ(dir.Snapshot(), after) << "call " << n;
    }
}

}  // namespace
}  // namespace nimbrel::posix
