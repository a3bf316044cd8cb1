#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "nimbrel-data/logbook/backup_command.h"
#include "nimbrel-data/logbook/backup_set.h"
#include "nimbrel-data/logbook/check_command.h"
#include "nimbrel-data/logbook/restore_command.h"
#include "nimbrel-data/sun/zone.h"
#include "nimbrel-data/testing/fixture_log.h"
#include "nimbrel-data/testing/full_disk.h"
#include "nimbrel-data/testing/peak_memory.h"
#include "values/civil_date.h"

namespace nimbrel::companion {
namespace {

namespace fs = std::filesystem;
using testing::CommandRun;
using testing::FileSizeLimit;
using testing::LogFolder;
using testing::PeakMegabytesOf;

CommandRun Backup(const std::vector<std::string>& args) {
    return testing::RunCommand(AddBackupCommand, "backup", args);
}

CommandRun Restore(const std::vector<std::string>& args) {
    return testing::RunCommand(AddRestoreCommand, "restore", args);
}

// `restore --force` of `backup` into `folder` while the month file `month` there is open in the program's log.
CommandRun RestoreForcedWhileOpen(const std::string& backup, const LogFolder& folder, const std::string& month) {
    const int held = ::open(folder.Path(month).c_str(), O_RDWR);
    EXPECT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const CommandRun run = Restore({backup, "--folder", folder.Path(), "--force"});
    ::close(held);
    return run;
}

// The log's files of the fixture: the others (notes.txt) stay out of a backup.
std::vector<std::pair<std::string, std::string>> LogFiles(const LogFolder& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, bytes] : dir.Snapshot())
        if (BelongsInBackup(name)) files.emplace_back(name, bytes);
    return files;
}

TEST(BackupSet, Sha256OfKnownTexts) {
    EXPECT_EQ(Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(BackupSet, OnlyTheLogsFilesBelongAndAManifestNamesNothingElse) {
    for (const char* name : {"NIM-1992.JAN", "nim 1991.dec", "NOYEAR.MAR", "NIMB.CFG", "nimb.cfg", "NIMBFCST.LOG",
                             "nimbfcst.off", "drought.dat", "HILO.DAT"})
        EXPECT_TRUE(BelongsInBackup(name)) << name;
    for (const char* name : {"NIMX1992.JAN", "MANIFEST.json", "../NIMB.CFG", "sub/NIM-1992.JAN", "sub/hilo.dat", ".",
                             "..", ".bashrc", "", ".dat", "hilo.dat.bak"})
        EXPECT_FALSE(BelongsInBackup(name)) << name;

    const std::string sum = Sha256("");
    struct Case {
        std::string text, problem;
    };
    const Case cases[] = {
        {"{", "is not JSON"},
        {"{\"files\": 3}", "holds no list of files"},
        {"{\"files\": [{\"name\": \"../.bashrc\", \"size\": 0, \"sha256\": \"" + sum + "\"}]}",
         "names '../.bashrc', which no backup holds"},
        {"{\"files\": [{\"name\": \"NIM-1992.J\\nAN\", \"size\": 0, \"sha256\": \"" + sum + "\"}]}",
         "names 'NIM-1992.J\\x0AAN', which no backup holds"},
        {"{\"files\": [{\"name\": \"NIMB.CFG\", \"size\": 0, \"sha256\": \"" + sum +
             "\"}, {\"name\": \"NIMB.CFG\", "
             "\"size\": 0, \"sha256\": \"" +
             sum + "\"}]}",
         "names 'NIMB.CFG' twice"},
        {"{\"files\": [{\"name\": \"NIMB.CFG\", \"size\": -1, \"sha256\": \"" + sum + "\"}]}",
         "a file without its name, size and sha256: {\"name\":\"NIMB.CFG\",\"sha256\":\"" + sum + "\",\"size\":-1}"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadManifest(c.text).problem, c.problem) << c.text;
    // A name of a megabyte is echoed cut short; a size no file of the log has is refused before anything is read.
    const std::string name = "NIM-1992.JAN" + std::string(1 << 20, 'x');
    EXPECT_EQ(
        ReadManifest("{\"files\": [{\"name\": \"" + name + "\", \"size\": 0, \"sha256\": \"" + sum + "\"}]}").problem,
        "names '" + name.substr(0, 40) + "\u2026', which no backup holds");
    EXPECT_EQ(
        ReadManifest("{\"files\": [{\"name\": \"NIMBFCST.LOG\", \"size\": 1073741825, \"sha256\": \"" + sum + "\"}]}")
            .problem,
        "names 'NIMBFCST.LOG', larger than any file of the log");
    const Manifest manifest{"2026-06-01", {{"NIM-1992.JAN", 81, sum}}};
    EXPECT_EQ(ReadManifest(ManifestText(manifest)).manifest->files[0].sha256, sum);
}

TEST(Backup, AFolderOrATarArchiveRestoresEveryFileAsItWas) {
    for (bool tar : {false, true}) {
        LogFolder log, dest;
        testing::LayDownFixtureLog(log);
        log.Write("NIMBFCST.LOG", "{\"forecast\": 1}\n");
        log.Write("drought.dat", "Drought, as the user has edited it...\n");
        log.Write("notes.txt", "not the log's\n");
        std::vector<std::string> args = {dest.Path("backups"), "--folder", log.Path()};
        if (tar) args.push_back("--tar");
        const CommandRun made = Backup(args);
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string name = "nimbrel-" + values::IsoDate(sun::Today()) + (tar ? ".tar" : "");
        const std::string path = dest.Path("backups/" + name);
        size_t bytes = 0;
        for (const auto& [file, content] : LogFiles(log)) bytes += content.size();
        EXPECT_EQ(made.out,
                  path + ": 9 files, " + std::to_string(bytes) + " bytes, with their checksums in MANIFEST.json\n");
        EXPECT_EQ(fs::is_directory(path), !tar);
        EXPECT_EQ(std::count_if(fs::directory_iterator(dest.Path("backups")), {}, [](auto&) { return true; }), 1);

        LogFolder fresh;
        fresh.Write("notes.txt", "mine\n");
        const CommandRun restored = Restore({path, "--folder", fresh.Path()});
        ASSERT_EQ(restored.status, 0) << restored.err;
        EXPECT_EQ(LogFiles(fresh), LogFiles(log));
        EXPECT_EQ(fresh.Read("notes.txt"), "mine\n");
        EXPECT_EQ(fresh.Read("drought.dat"), "Drought, as the user has edited it...\n");
        EXPECT_NE(restored.out.find("NIM-1992.JAN: restored\n"), std::string::npos);
        EXPECT_NE(restored.out.find("\n9 files restored, 0 unchanged\n"), std::string::npos);

        // A second backup on the same day takes the next name; a restore of the same files changes nothing.
        const std::string second =
            dest.Path("backups/nimbrel-" + values::IsoDate(sun::Today())) + ".2" + (tar ? ".tar" : "");
        EXPECT_EQ(Backup(args).out.substr(0, second.size() + 1), second + ":");
        EXPECT_NE(Restore({path, "--folder", fresh.Path()}).out.find("0 files restored, 9 unchanged\n"),
                  std::string::npos);
    }
}

TEST(Restore, FilesThatDifferAreOverwrittenOnlyWithForce) {
    LogFolder log, dest;
    testing::LayDownFixtureLog(log);
    ASSERT_EQ(Backup({dest.Path(), "--folder", log.Path()}).status, 0);
    const std::string backup = dest.Path("nimbrel-" + values::IsoDate(sun::Today()));
    log.Write("NIMB.CFG", "\"Salem\",\"OR\",\"n\",\"1\"\r\n");
    log.WriteDays("NIM-1992.JAN", {testing::Day(1, 1, 1, 30, 1, 1, 0, 'N', 0)});
    std::filesystem::remove(log.Path("NIM 1991.DEC"));
    const auto changed = log.Snapshot();

    const CommandRun refused = Restore({backup, "--folder", log.Path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    const std::string message = "nimbrel-data: restore: ";
    EXPECT_EQ(refused.err, message + log.Path("NIM-1992.JAN") +
                               ": differs from the backup's (give --force to "
                               "overwrite it)\n" +
                               message + log.Path("NIMB.CFG") +
                               ": differs from the backup's (give --force to "
                               "overwrite it)\n" +
                               message + backup + ": nothing restored\n");
    EXPECT_EQ(log.Snapshot(), changed);

    // A month open in the program's log is not replaced under it, forced or not.
    const CommandRun locked = RestoreForcedWhileOpen(backup, log, "NIM-1992.JAN");
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find(log.Path("NIM-1992.JAN") + ": is open in another program"), std::string::npos);
    EXPECT_EQ(log.Snapshot(), changed);

    // A month file kept elsewhere behind a link stays there, and the link stays a link.
    LogFolder elsewhere;
    fs::rename(log.Path("NIM-1992.FEB"), elsewhere.Path("NIM-1992.FEB"));
    fs::create_symlink(elsewhere.Path("NIM-1992.FEB"), log.Path("NIM-1992.FEB"));
    elsewhere.Write("NIM-1992.FEB", "changed");

    const CommandRun forced = Restore({backup, "--folder", log.Path(), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(fs::is_symlink(log.Path("NIM-1992.FEB")));
    EXPECT_EQ(elsewhere.Read("NIM-1992.FEB").size(), 3u * 27 + 5);
    EXPECT_EQ(log.Read("NIMB.CFG"), "\"Millbrook\",\"IL\",\"y\",\"1\"\r\n");
    EXPECT_TRUE(fs::exists(log.Path("NIM 1991.DEC")));
    EXPECT_NE(forced.out.find("\n4 files restored, 3 unchanged\n"), std::string::npos) << forced.out;
}

TEST(Restore, EveryChecksumIsVerifiedBeforeAnythingIsWritten) {
    LogFolder log, dest, target;
    testing::LayDownFixtureLog(log);
    ASSERT_EQ(Backup({dest.Path(), "--folder", log.Path()}).status, 0);
    const std::string backup = dest.Path("nimbrel-" + values::IsoDate(sun::Today()));
    std::string bytes = log.Read("NIM-1992.JAN");
    bytes[10] ^= 1;
    std::ofstream(backup + "/NIM-1992.JAN", std::ios::binary) << bytes;
    std::ofstream(backup + "/NIMB.CFG", std::ios::binary) << "short";
    fs::remove(backup + "/NIM-92JA.N");

    const CommandRun run = Restore({backup, "--folder", target.Path()});
    EXPECT_EQ(run.status, 1);
    const std::string message = "nimbrel-data: restore: " + backup + ": ";
    EXPECT_EQ(run.err, message + "NIM-1992.JAN does not have the checksum of the manifest\n" + message +
                           "NIM-92JA.N is missing from the backup\n" + message +
                           "NIMB.CFG holds 5 bytes, not the 26 of the manifest\n" + message +
                           "a damaged backup: nothing restored\n");
    EXPECT_TRUE(target.Snapshot().empty());
}

// A tar archive of `entries` (path, type, contents) written by libarchive into `path`.
void WriteTar(const std::string& path, const std::vector<std::tuple<std::string, unsigned, std::string>>& entries) {
    archive* tar = archive_write_new();
    archive_write_set_format_pax_restricted(tar);
    ASSERT_EQ(archive_write_open_filename(tar, path.c_str()), ARCHIVE_OK);
    for (const auto& [name, type, bytes] : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, type);
        archive_entry_set_perm(entry, 0644);
        if (type == AE_IFLNK) archive_entry_set_symlink(entry, bytes.c_str());
        else archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        archive_write_header(tar, entry);
        if (type == AE_IFREG) archive_write_data(tar, bytes.data(), bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(tar);
    archive_write_free(tar);
}

TEST(Restore, AnArchiveWithMoreThanTheLogsFilesInOneFolderIsRefused) {
    LogFolder dest, target;
    const std::string manifest = ManifestText({"2026-06-01", {{"NIMB.CFG", 2, Sha256("x\n")}}});
    struct Case {
        const char* label;
        std::vector<std::tuple<std::string, unsigned, std::string>> entries;
        std::string problem;
    };
    const Case cases[] = {
        {"a link",
         {{"b/MANIFEST.json", AE_IFREG, manifest}, {"b/NIMB.CFG", AE_IFLNK, "/etc/passwd"}},
         "holds 'b/NIMB.CFG', which no backup made here holds"},
        {"a path out of the folder",
         {{"b/MANIFEST.json", AE_IFREG, manifest}, {"b/../../NIMB.CFG", AE_IFREG, "x\n"}},
         "holds 'b/../../NIMB.CFG', which no backup made here holds"},
        {"two folders",
         {{"b/MANIFEST.json", AE_IFREG, manifest}, {"c/NIMB.CFG", AE_IFREG, "x\n"}},
         "holds 'c/NIMB.CFG', which no backup made here holds"},
    };
    for (const Case& c : cases) {
        WriteTar(dest.Path("backup.tar"), c.entries);
        const CommandRun run = Restore({dest.Path("backup.tar"), "--folder", target.Path()});
        EXPECT_EQ(run.status, 1) << c.label;
        EXPECT_EQ(run.err,
                  "nimbrel-data: restore: " + dest.Path("backup.tar") + ": " + c.problem + ": nothing restored\n")
            << c.label;
        EXPECT_TRUE(target.Snapshot().empty()) << c.label;
    }
    dest.Write("backup.tar", "not a tar archive at all");
    EXPECT_EQ(Restore({dest.Path("backup.tar"), "--folder", target.Path()}).status, 1);
    WriteTar(dest.Path("backup.tar"), {{"b/MANIFEST.json", AE_IFREG, manifest}, {"b/NIMB.CFG", AE_IFREG, "x\n"}});
    EXPECT_EQ(Restore({dest.Path("backup.tar"), "--folder", target.Path()}).status, 0);
    EXPECT_EQ(target.Read("NIMB.CFG"), "x\n");
}

TEST(Backup, AMonthFileThatIsNoPlainFileStopsItAndNoBackupIsMade) {
    for (bool fifo : {false, true}) {
        LogFolder log, dest;
        testing::LayDownFixtureLog(log);
        if (fifo) log.MakeFifo("NIM-1992.MAR");
        else log.MakeFolder("NIM-1992.MAR");
        const CommandRun run = Backup({dest.Path(), "--folder", log.Path(), "--tar"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "nimbrel-data: backup: " + log.Path("NIM-1992.MAR") +
                      (fifo ? ": is not a plain file (a pipe, a socket or a device)" : ": is a folder, not a file") +
                      ": no backup made\n");
        EXPECT_TRUE(dest.Snapshot().empty());
    }
    LogFolder empty, dest;
    EXPECT_EQ(Backup({dest.Path(), "--folder", empty.Path()}).err,
              "nimbrel-data: backup: " + empty.Path() +
                  ": no month file, NIMB.CFG or forecast journal: nothing to back up\n");
}

TEST(Restore, AMonthInAnotherLetterCaseIsTheSameMonth) {
    LogFolder log, dest, user;
    testing::LayDownFixtureLog(log);
    ASSERT_EQ(Backup({dest.Path(), "--folder", log.Path()}).status, 0);
    const std::string backup = dest.Path("nimbrel-" + values::IsoDate(sun::Today()));
    // The user's own January, typed into the program under another letter case.
    user.WriteDays("nim-1992.jan", {testing::Day(1, 70, 50, 30, 60, 55, 0, 'N', 10)});
    const auto mine = user.Snapshot();

    const CommandRun refused = Restore({backup, "--folder", user.Path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(user.Path("nim-1992.jan") + ": differs from the backup's (give --force"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(user.Snapshot(), mine);

    // Open in the program's log under that name: not replaced, forced or not.
    const CommandRun locked = RestoreForcedWhileOpen(backup, user, "nim-1992.jan");
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find(user.Path("nim-1992.jan") + ": is open in another program"), std::string::npos);
    EXPECT_EQ(user.Snapshot(), mine);

    // Forced, the backup's January goes under the name the folder has for it, and no second January appears.
    const CommandRun forced = Restore({backup, "--folder", user.Path(), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(forced.out.find("nim-1992.jan: restored\n"), std::string::npos) << forced.out;
    EXPECT_EQ(user.Read("nim-1992.jan"), log.Read("NIM-1992.JAN"));
    EXPECT_FALSE(fs::exists(user.Path("NIM-1992.JAN")));
}

TEST(Restore, OnAFullDiskTheFolderStaysAsItWas) {
    LogFolder log, dest;
    testing::LayDownFixtureLog(log);
    log.Write("NIMBFCST.LOG", std::string(6000, 'j'));  // the last file of the backup, larger than the disk takes
    ASSERT_EQ(Backup({dest.Path(), "--folder", log.Path()}).status, 0);
    const std::string backup = dest.Path("nimbrel-" + values::IsoDate(sun::Today()));
    for (const auto& [name, bytes] : LogFiles(log)) log.Write(name, "changed since");
    const auto changed = log.Snapshot();
    CommandRun run;
    {
        FileSizeLimit disk(4096);
        run = Restore({backup, "--folder", log.Path(), "--force"});
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "nimbrel-data: restore: " + log.Path() +
                           ": cannot write NIMBFCST.LOG: file too large: nothing restored\n");
    EXPECT_EQ(log.Snapshot(), changed);
}

TEST(Restore, AnInterruptedRestoreIsSettledBeforeAnySubcommandReadsTheFolder) {
    LogFolder log;
    testing::LayDownFixtureLog(log);
    const std::string restored = "\"Salem\",\"OR\",\"n\",\"1\"\r\n";
    // A restore killed after its record was complete, one file of two in place.
    fs::create_directory(log.Path(".nimbrel-change"));
    log.Write(".nimbrel-change/what", "restore");
    log.Write(".nimbrel-change/1", restored);
    log.Write(".nimbrel-change/record",
              "nimbrel folder change\nwhat restore\nput 0\tNIM-1992.JAN\nput 1\tNIMB.CFG\nend\n");
    const CommandRun checked = testing::RunCommand(AddCheckCommand, "check", {"--folder", log.Path()});
    EXPECT_EQ(checked.err.substr(0, checked.err.find('\n') + 1),
              "nimbrel-data: " + log.Path() + ": an interrupted restore was finished: 1 file put in place\n");
    EXPECT_EQ(log.Read("NIMB.CFG"), restored);
    EXPECT_FALSE(fs::exists(log.Path(".nimbrel-change")));

    // Killed before its record was complete: undone, by restore --recover, which says which.
    const auto before = log.Snapshot();
    fs::create_directory(log.Path(".nimbrel-change"));
    log.Write(".nimbrel-change/what", "restore");
    log.Write(".nimbrel-change/0", "staged");
    const CommandRun recovered = Restore({"--recover", "--folder", log.Path()});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_EQ(recovered.err, "");
    EXPECT_EQ(recovered.out, log.Path() + ": an interrupted restore was undone: the folder is as it was before it\n");
    EXPECT_EQ(log.Snapshot(), before);
    EXPECT_EQ(Restore({"--recover", "--folder", log.Path()}).out,
              log.Path() + ": no interrupted change to finish or undo\n");
    EXPECT_EQ(Restore({"--folder", log.Path()}).status, 2);
}

// An archive with the manifest of NIMB.CFG and, beside it, large entries it does not name, compressed.
void WriteArchiveWithUnnamedEntries(const std::string& path, size_t entries, size_t bytes) {
    archive* tar = archive_write_new();
    archive_write_set_format_pax_restricted(tar);
    archive_write_add_filter_gzip(tar);
    ASSERT_EQ(archive_write_open_filename(tar, path.c_str()), ARCHIVE_OK);
    auto add = [&](const std::string& name, size_t size, const std::string& piece) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(size));
        archive_write_header(tar, entry);
        for (size_t done = 0; done < size; done += piece.size()) archive_write_data(tar, piece.data(), piece.size());
        archive_entry_free(entry);
    };
    const std::string cfg = "x\n";
    const std::string manifest = ManifestText({"2026-06-01", {{"NIMB.CFG", cfg.size(), Sha256(cfg)}}});
    add("b/MANIFEST.json", manifest.size(), manifest);
    add("b/NIMB.CFG", cfg.size(), cfg);
    for (size_t n = 0; n < entries; ++n)
        add("b/NIM-199" + std::to_string(n) + ".JAN", bytes, std::string(1 << 20, '\0'));
    archive_write_close(tar);
    archive_write_free(tar);
}

TEST(Restore, AnArchiveIsStreamedWithItsMemoryBoundedAndWhatTheManifestDoesNotNamePassedOver) {
    LogFolder dest, target;
    WriteArchiveWithUnnamedEntries(dest.Path("backup.tar.gz"), 2, 36 << 20);
    CommandRun run;
    const long megabytes = PeakMegabytesOf([&] {
        run = Restore({dest.Path("backup.tar.gz"), "--folder", target.Path()});
        if (run.status != 0 || target.Read("NIMB.CFG") != "x\n") ::_exit(254);
    });
    EXPECT_LT(megabytes, 24) << "the restore's peak memory rose by " << megabytes << " MB (254: it failed)";
}

TEST(Restore, ACompressedArchiveCutShortIsRefusedWhateverLibarchiveSays) {
    // Cut inside the gzip trailer, the archive fails to open without libarchive giving any reason.
    LogFolder dest, target;
    WriteArchiveWithUnnamedEntries(dest.Path("backup.tar.gz"), 0, 0);
    const std::string whole = dest.Read("backup.tar.gz");
    for (size_t cut : {size_t{1}, size_t{4}, size_t{7}}) {
        dest.Write("backup.tar.gz", whole.substr(0, whole.size() - cut));
        const CommandRun run = Restore({dest.Path("backup.tar.gz"), "--folder", target.Path()});
        EXPECT_EQ(run.status, 1) << cut;
        EXPECT_EQ(run.err.rfind("nimbrel-data: restore: " + dest.Path("backup.tar.gz") + ": is ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(target.Snapshot().empty()) << cut;
    }
}

TEST(Restore, AnEntryLargerThanTheManifestSaysIsRefused) {
    LogFolder dest, target;
    const std::string manifest = ManifestText({"2026-06-01", {{"NIMB.CFG", 2, Sha256("x\n")}}});
    WriteTar(dest.Path("backup.tar"), {{"b/MANIFEST.json", AE_IFREG, manifest}, {"b/NIMB.CFG", AE_IFREG, "x\ny\n"}});
    const CommandRun run = Restore({dest.Path("backup.tar"), "--folder", target.Path()});
    EXPECT_EQ(run.status, 1);
    const std::string message = "nimbrel-data: restore: " + dest.Path("backup.tar") + ": ";
    EXPECT_EQ(run.err, message + "NIMB.CFG holds 4 bytes, not the 2 of the manifest\n" + message +
                           "a damaged backup: nothing restored\n");
    EXPECT_TRUE(target.Snapshot().empty());
}

TEST(Backup, TakesEveryJournalThatScoreReadsWithItsMemoryBounded) {
    LogFolder log, dest;
    log.Write("NIMB.CFG", "\"Millbrook\",\"IL\",\"y\",\"1\"\r\n");
    {
        std::ofstream journal(log.Path("NIMBFCST.LOG"), std::ios::binary);
        const std::string line = "{\"forecast\": 1}\n";
        for (size_t written = 0; written < (65u << 20); written += line.size()) journal << line;
    }
    CommandRun run;
    const long megabytes = PeakMegabytesOf([&] {
        run = Backup({dest.Path(), "--folder", log.Path()});
        if (run.status != 0) ::_exit(254);
    });
    EXPECT_LT(megabytes, 24) << "the backup's peak memory rose by " << megabytes << " MB (254: it failed)";
    const std::string made = dest.Path("nimbrel-" + values::IsoDate(sun::Today()));
    EXPECT_EQ(fs::file_size(made + "/NIMBFCST.LOG"), fs::file_size(log.Path("NIMBFCST.LOG")));
}

TEST(Backup, ADestinationItCannotUseIsLeftAsItWas) {
    LogFolder log, dest;
    testing::LayDownFixtureLog(log);
    // A link that leads nowhere is said to be one.
    fs::create_symlink(dest.Path("gone"), dest.Path("dangling"));
    EXPECT_EQ(
        Backup({dest.Path("dangling"), "--folder", log.Path()}).err,
        "nimbrel-data: backup: " + dest.Path("dangling") + ": is a symbolic link that leads nowhere: no backup made\n");
    // On a full disk, the folders made for the backup go again.
    CommandRun full;
    {
        FileSizeLimit disk(64);
        full = Backup({dest.Path("new/backups"), "--folder", log.Path()});
    }
    EXPECT_EQ(full.status, 1);
    EXPECT_FALSE(fs::exists(dest.Path("new"))) << full.err;
    // A backup left unfinished there (killed) is undone by the next one, which says so.
    fs::create_directories(dest.Path("backups/.nimbrel-change/0"));
    std::ofstream(dest.Path("backups/.nimbrel-change/what")) << "backup";
    std::ofstream(dest.Path("backups/.nimbrel-change/0/NIMB.CFG")) << "half";
    const CommandRun next = Backup({dest.Path("backups"), "--folder", log.Path()});
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.err, "nimbrel-data: backup: " + dest.Path("backups") +
                            ": an interrupted backup was undone: the folder is as it was before it\n");
    EXPECT_EQ(std::count_if(fs::directory_iterator(dest.Path("backups")), {}, [](auto&) { return true; }), 1);
}

}  // namespace
}  // namespace nimbrel::companion
