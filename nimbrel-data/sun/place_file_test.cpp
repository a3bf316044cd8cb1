#include "nimbrel-data/sun/place_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/testing/temp_dir.h"
#include "nimbrel-data/sun/zone.h"

namespace nimbrel::companion::sun {
namespace {

namespace fs = std::filesystem;

// A temporary folder for the place files of one test.
class PlaceFile : public ::testing::Test {
protected:
    std::string Write(const std::string& text) {
        const std::string path = root_ + "/place";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    console::testing::TempDir dir_;
    const std::string root_ = dir_.Path().string();
};

TEST(SettingsFolder, FollowsXdgConfigHomeThenHome) {
    EXPECT_EQ(SettingsFolder("/x/conf", "/home/u"), "/x/conf/nimbrel");
    EXPECT_EQ(SettingsFolder(nullptr, "/home/u"), "/home/u/.config/nimbrel");
    EXPECT_EQ(SettingsFolder("", "/home/u"), "/home/u/.config/nimbrel");
    EXPECT_EQ(SettingsFolder("relative/conf", "/home/u"), "/home/u/.config/nimbrel");  // only absolute paths count
    EXPECT_EQ(SettingsFolder(nullptr, nullptr), "");
    EXPECT_EQ(SettingsFolder(nullptr, ""), "");
}

TEST_F(PlaceFile, IsWrittenWithItsFoldersAndReadBack) {
    const std::string path = root_ + "/config/nimbrel/place";
    ASSERT_EQ(WritePlace(path, {64.1466, -21.9426, {}}), "");
    EXPECT_EQ(fs::status(root_ + "/config/nimbrel").permissions() & fs::perms::all, fs::perms::owner_all);
    PlaceRead read = ReadPlace(path);
    ASSERT_TRUE(read.place) << read.problem;
    EXPECT_EQ(read.place->latitude, 64.1466);
    EXPECT_EQ(read.place->longitude, -21.9426);

    // A second place replaces the first, and no temporary file is left beside it. Only its owner reads the file,
    // however it was changed in between.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_EQ(WritePlace(path, {-33.8688, 151.2093, {}}), "");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    read = ReadPlace(path);
    ASSERT_TRUE(read.place);
    EXPECT_EQ(read.place->latitude, -33.8688);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_ + "/config/nimbrel")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(PlaceFile, KeepsItsTimeZoneAndReadsAFileWithoutOne) {
    if (!KnownZone("America/Chicago")) GTEST_SKIP() << "no zone files (Debian package tzdata)";
    const std::string path = root_ + "/place";
    ASSERT_EQ(WritePlace(path, {41.8781, -87.6298, "America/Chicago"}), "");
    PlaceRead read = ReadPlace(path);
    ASSERT_TRUE(read.place) << read.problem;
    EXPECT_EQ(read.place->zone, "America/Chicago");
    EXPECT_EQ(read.place->latitude, 41.8781);

    // As earlier releases wrote it: a place without a zone, which sun then takes in the system's.
    read =
        ReadPlace(Write("# The place nimbrel-data sun uses when no --lat and --lon are given.\n"
                        "latitude = 64.1466\nlongitude = -21.9426\n"));
    ASSERT_TRUE(read.place) << read.problem;
    EXPECT_EQ(read.place->zone, "");
    ASSERT_EQ(WritePlace(path, *read.place), "");
    std::ifstream written(path);
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    EXPECT_EQ(text.find("zone"), std::string::npos) << text;
}

TEST_F(PlaceFile, WritingWhereNoFolderCanBeLeavesWhatWasThere) {
    const std::string blocker = Write("not a folder");
    const std::string problem = WritePlace(blocker + "/nimbrel/place", {1, 2, {}});
    EXPECT_NE(problem.find(blocker), std::string::npos) << problem;
    EXPECT_EQ(ReadPlace(blocker).line, 1);  // still the file it was
}

TEST_F(PlaceFile, ReadingNamesWhatIsWrongAndWhere) {
    struct Case {
        std::string text;
        int line;
        std::string problem;
    };
    const Case cases[] = {
        {"latitude = 52.5\n", 0, "no longitude"},
        {"longitude = 13.4\n", 0, "no latitude"},
        {"# mine\n\nlatitude = 52,5\nlongitude = 13.4\n", 3, "'latitude' needs a number of degrees"},
        {"latitude = 52.5\nlongitude =\n", 2, "'longitude' needs a number of degrees"},
        {"latitude = nan\nlongitude = 1\n", 1, "'latitude' needs a number of degrees"},
        {"latitude = 52.5\nheight = 30\n", 2, "expected 'latitude = DEGREES', 'longitude = DEGREES' or 'zone = ZONE'"},
        {"\x1B[2J\n", 1, "expected 'latitude = DEGREES', 'longitude = DEGREES' or 'zone = ZONE'"},
        {"latitude = 95\nlongitude = 1\n", 0, "latitude 95 is outside -90 to 90"},
        {"latitude = 5\nlongitude = -180.5\n", 0, "longitude -180.5 is outside -180 to 180"},
        {"latitude = 5\nlongitude = 1\nzone = Mars/Olympus\n", 3,
         "unknown time zone 'Mars/Olympus' (an IANA name such as Europe/Berlin)"},
        {"zone = ../../etc/passwd\nlatitude = 5\nlongitude = 1\n", 1,
         "unknown time zone '../../etc/passwd' (an IANA name such as Europe/Berlin)"},
        {std::string(5000, '#'), 0, "too large for a place file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const PlaceRead read = ReadPlace(Write(c.text));
        EXPECT_FALSE(read.place);
        EXPECT_FALSE(read.missing);
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(read.problem, c.problem);
    }
    const PlaceRead lenient = ReadPlace(Write("\r\n  latitude=-90\r\n\tlongitude = 180  \r\n"));
    ASSERT_TRUE(lenient.place) << lenient.problem;
    EXPECT_EQ(lenient.place->longitude, 180);
    EXPECT_TRUE(ReadPlace(root_ + "/none").missing);
    EXPECT_EQ(ReadPlace(root_).problem, "not a regular file");
    ASSERT_EQ(mkfifo((root_ + "/fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadPlace(root_ + "/fifo").problem, "not a regular file");  // and no wait for a writer
}

}  // namespace
}  // namespace nimbrel::companion::sun
