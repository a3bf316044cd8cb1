#include "console/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "console/testing/in_memory_console.h"

namespace nimbrel::console {
namespace {

using testing::RecordingSink;

TEST(Files, NumberedFilesTellOpenFromClosed) {
    testing::TempDir dir;
    RecordingSink failures;
    Files files(failures, dir.Path());
    files.Open(1, "MONTH.DAT", FileMode::Record);
    files.Open(1, "MONTH.DAT", FileMode::Record);
    files.Close(1);
    files.Length(1);
    files.Open(2, "missing.dat", FileMode::Input);
    files.Open(3, "../escape", FileMode::Append);
    EXPECT_EQ(failures.codes, (std::vector<FailureCode>{FailureCode::FileAlreadyOpen, FailureCode::BadFileNumber,
                                                        FailureCode::FileNotFound, FailureCode::BadFileName}));
}

TEST(Files, RecordsAreWrittenInPlaceAndReadBack) {
    testing::TempDir dir;
    RecordingSink failures;
    Files files(failures, dir.Path());
    files.Open(1, "R", FileMode::Record);
    files.WriteAt(1, 0, std::string(27, 'a'));
    files.WriteAt(1, 27, std::string(27, 'b'));
    files.WriteAt(1, 0, std::string(27, 'c'));
    EXPECT_EQ(files.Length(1), 54);
    EXPECT_EQ(files.ReadAt(1, 27, 27), std::string(27, 'b'));
    EXPECT_EQ(files.ReadAt(1, 50, 27), "bbbb");
    EXPECT_TRUE(failures.codes.empty());
}

// The screen is shown before every write that is synced to the disk: a new file's name, a record, a text.
TEST(Files, EverySyncedWriteIsAnnouncedFirst) {
    testing::TempDir dir;
    RecordingSink failures;
    int announced = 0;
    Files files(failures, dir.Path(), [&] { ++announced; });
    files.Open(1, "R", FileMode::Record);
    EXPECT_EQ(announced, 1) << "the new file's name";
    files.WriteAt(1, 0, std::string(27, 'a'));
    EXPECT_EQ(announced, 2);
    files.Close(1);
    files.Open(1, "R", FileMode::Record);
    files.Open(2, "T", FileMode::Append);
    files.WriteText(2, "line\r\n");
    files.Open(3, "T", FileMode::Input);
    files.ReadLine(3);
    EXPECT_EQ(announced, 4) << "an existing file opened, nor reading, syncs nothing";
    EXPECT_TRUE(failures.codes.empty());
}

TEST(Files, SequentialInputByLineAndCharacter) {
    testing::TempDir dir;
    RecordingSink failures;
    Files files(failures, dir.Path());
    files.Open(1, "T", FileMode::Append);
    files.WriteText(1, "one\r\ntwo\nthree\rx");
    files.Close(1);
    files.Open(1, "T", FileMode::Input);
    EXPECT_EQ(files.ReadLine(1), "one");
    EXPECT_EQ(files.ReadLine(1), "two");
    EXPECT_EQ(files.ReadLine(1), "three");
    EXPECT_EQ(files.PeekChar(1), 'x');
    EXPECT_EQ(files.ReadChar(1), 'x');
    EXPECT_TRUE(files.AtEnd(1));
    files.ReadChar(1);
    EXPECT_EQ(failures.codes, std::vector<FailureCode>{FailureCode::InputPastEnd});
}

TEST(Files, TextInputIsReadOnlyFromPlainFiles) {
    testing::TempDir dir;
    RecordingSink failures;
    Files files(failures, dir.Path());
    ASSERT_EQ(::mkfifo((dir.Path() / "drought.dat").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "bib.dat");
    files.Open(1, "drought.dat", FileMode::Input);  // would wait for a writer for ever
    files.Open(2, "bib.dat", FileMode::Input);      // would never end
    EXPECT_EQ(failures.codes, (std::vector<FailureCode>{FailureCode::PathFileAccess, FailureCode::PathFileAccess}));
    EXPECT_FALSE(files.IsOpen(1));
    EXPECT_FALSE(files.IsOpen(2));
}

TEST(Files, RecordsAndAppendingGoOnlyToPlainFiles) {
    testing::TempDir dir;
    ASSERT_EQ(::mkfifo((dir.Path() / "PIPE").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", dir.Path() / "NULL");
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "ZERO");
    std::filesystem::create_directory(dir.Path() / "DIR");
    struct Case {
        const char* name;
        FileMode mode;
    };
    // A device takes records and keeps none; a pipe with nobody at its other end would hold the open for ever.
    const Case cases[] = {{"PIPE", FileMode::Record}, {"PIPE", FileMode::Append}, {"NULL", FileMode::Record},
                          {"ZERO", FileMode::Record}, {"NULL", FileMode::Append}, {"DIR", FileMode::Record}};
    const int status = testing::InChild([&] {
        ::alarm(10);
        int number = 1;
        for (const Case& c : cases) {
            RecordingSink failures;
            Files files(failures, dir.Path());
            files.Open(number, c.name, c.mode);
            if (failures.codes != std::vector<FailureCode>{FailureCode::PathFileAccess} || files.IsOpen(number))
                return number;
            ++number;
        }
        return 0;
    });
    EXPECT_EQ(status, 0) << "the case that failed, counting from 1 (-1: it hung)";

    // A symbolic link to a plain file is that file.
    std::filesystem::create_symlink("REAL", dir.Path() / "LINK");
    RecordingSink failures;
    Files files(failures, dir.Path());
    files.Open(1, "LINK", FileMode::Record);
    files.WriteAt(1, 0, "day");
    EXPECT_TRUE(failures.codes.empty());
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "REAL"), 3u);
}

TEST(Files, ARecordFileOpenInOneProgramIsRefusedToAnother) {
    testing::TempDir dir;
    RecordingSink firstFailures, secondFailures;
    Files first(firstFailures, dir.Path());
    first.Open(1, "NIM-1992.JAN", FileMode::Record);
    first.Open(1, "NIM-1992.JAN", FileMode::Record);  // the program's own second opening
    {
        Files second(secondFailures, dir.Path());  // another program on the same folder
        second.Open(1, "NIM-1992.JAN", FileMode::Record);
        EXPECT_FALSE(second.IsOpen(1));
        first.Close(1);
        second.Open(1, "NIM-1992.JAN", FileMode::Record);  // the lock went with the closing
        EXPECT_TRUE(second.IsOpen(1));
        first.Open(1, "NIM-1992.JAN", FileMode::Record);
    }
    first.Open(2, "NIM-1992.JAN", FileMode::Record);  // and with the end of the program that held it
    EXPECT_TRUE(first.IsOpen(2));
    EXPECT_EQ(firstFailures.codes,
              (std::vector<FailureCode>{FailureCode::FileAlreadyOpen, FailureCode::PathFileAccess}));
    EXPECT_EQ(secondFailures.codes, std::vector<FailureCode>{FailureCode::PathFileAccess});
}

TEST(Files, ReadOnlyDirectoryIsPermissionDenied) {
    testing::TempDir dir;
    const int status = testing::InChild([&] {
        // Permissions do not bind the superuser; the child gives up its rights first.
        if (::geteuid() == 0 &&
            (::chown(dir.Path().c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        ::chmod(dir.Path().c_str(), 0555);
        RecordingSink failures;
        Files files(failures, dir.Path());
        files.Open(1, "NEW", FileMode::Record);
        return failures.codes == std::vector<FailureCode>{FailureCode::PermissionDenied} ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST(Files, ListingAndFreeSpace) {
    testing::TempDir dir;
    RecordingSink failures;
    Files files(failures, dir.Path());
    std::filesystem::create_directory(dir.Path() / "SUB");
    files.Open(1, "F", FileMode::Record);
    auto entries = files.List();
    ASSERT_EQ(entries.size(), 2u);
    for (const DirEntry& e : entries) EXPECT_EQ(e.directory, e.name == "SUB");
    EXPECT_GT(files.FreeBytes(), 0u);
}

TEST(StoreWhole, RoundsHalvesToEvenAndRaisesOverflow) {
    RecordingSink failures;
    EXPECT_EQ(StoreWhole(failures, 32766.8), 32767);
    EXPECT_EQ(StoreWhole(failures, -2.5), -2);
    EXPECT_EQ(StoreWhole(failures, 32767.5), 0);
    EXPECT_EQ(failures.codes, std::vector<FailureCode>{FailureCode::Overflow});
}

}  // namespace
}  // namespace nimbrel::console
