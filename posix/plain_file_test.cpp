#include "posix/plain_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "posix/testing/folder.h"

namespace nimbrel::posix {
namespace {

using testing::Folder;

// A file is read into room for the size it has: its end found, a larger one refused, and one whose size says less
// than it holds (as the system's own files do) read whole, or refused when it holds more than the limit.
TEST(ReadPlainFile, ReadsTheWholeFileWithinTheLimit) {
    Folder dir;
    const std::string large(200000, 'x');
    dir.Write("empty", "");
    dir.Write("short", "three");
    dir.Write("large", large);
    ::mkfifo(dir.Path("pipe").c_str(), 0600);
    struct Case {
        std::string path;
        size_t limit;
        Kind kind;
        int err;
        std::string bytes;
    };
    const Case cases[] = {
        {dir.Path("empty"), 0, Kind::Plain, 0, ""},
        {dir.Path("short"), 5, Kind::Plain, 0, "three"},
        {dir.Path("short"), 4, Kind::Plain, EFBIG, ""},
        {dir.Path("large"), large.size(), Kind::Plain, 0, large},
        {dir.Path("missing"), 10, Kind::Missing, ENOENT, ""},
        {dir.Path(), 10, Kind::Folder, 0, ""},
        {dir.Path("pipe"), 10, Kind::Other, 0, ""},
    };
    for (const Case& c : cases) {
        const FileRead read = ReadPlainFile(c.path, c.limit);
        EXPECT_EQ(read.kind, c.kind) << c.path << " " << c.limit;
        EXPECT_EQ(read.err, c.err) << c.path << " " << c.limit;
        EXPECT_EQ(read.bytes, c.bytes) << c.path << " " << c.limit;
    }
    if (!std::filesystem::exists("/proc/self/status")) GTEST_SKIP() << "no /proc";
    const FileRead grown = ReadPlainFile("/proc/self/status", 1 << 20);  // its size says 0
    EXPECT_TRUE(grown.Read());
    EXPECT_TRUE(grown.bytes.starts_with("Name:")) << grown.bytes.substr(0, 40);
    EXPECT_EQ(ReadPlainFile("/proc/self/status", 10).err, EFBIG);
}

}  // namespace
}  // namespace nimbrel::posix
