#include "posix/whole_files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "posix/system_call.h"
#include "posix/testing/folder.h"
#include "posix/whole_file.h"

namespace nimbrel::posix {
namespace {

using testing::Folder;
using testing::ModeOf;

TEST(WholeFiles, WritesEveryFileKeepingModesAndLinks) {
    Folder dir;
    Folder elsewhere;
    ::mkdir(dir.Path("1992").c_str(), 0777);
    dir.Write("index.html", "old index");
    ::chmod(dir.Path("index.html").c_str(), 0640);
    elsewhere.Write("style.css", "old style");
    ASSERT_EQ(::symlink(elsewhere.Path("style.css").c_str(), dir.Path("style.css").c_str()), 0);
    const FilesWritten written = WriteWholeFiles({{dir.Path("index.html"), "new index", std::nullopt},
                                                  {dir.Path("1992/01.html"), "january", std::nullopt},
                                                  {dir.Path("style.css"), "new style", std::nullopt},
                                                  {dir.Path("place"), "0600", 0600}});
    ASSERT_TRUE(written.status.Ok()) << written.path << ": " << written.status.Message();
    EXPECT_EQ(written.renamed, 4u);
    EXPECT_EQ(dir.Snapshot(), (std::map<std::string, std::string>{{"1992", "/"},
                                                                  {"1992/01.html", "january"},
                                                                  {"index.html", "new index"},
                                                                  {"place", "0600"},
                                                                  {"style.css", "new style"}}));
    EXPECT_EQ(elsewhere.Snapshot(), (std::map<std::string, std::string>{{"style.css", "new style"}}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("style.css")));
    EXPECT_EQ(ModeOf(dir.Path("index.html")), 0640u);  // the mode of the file it replaced
    EXPECT_EQ(ModeOf(dir.Path("1992/01.html")), 0666u & ~Umask());
    EXPECT_EQ(ModeOf(dir.Path("place")), 0600u);
}

// A set of a few files and one of many (written on several threads, synced with syncfs), each call of the seam
// failing in turn: every file is whole, as it was or as it is now, a failure before the renames changes none, the
// files renamed are the first ones, and no temporary is left.
TEST(WholeFiles, AFailureAnywhereLeavesEveryFileWholeAndNoTemporary) {
    for (const size_t count : {size_t{3}, kMostSyncedOneByOne + 8}) {
        SCOPED_TRACE(count);
        auto layDown = [count](const Folder& dir) {
            ::mkdir(dir.Path("a").c_str(), 0777);
            ::mkdir(dir.Path("b").c_str(), 0777);
            std::vector<FileToWrite> files;
            for (size_t i = 0; i < count; ++i) {
                const std::string name = (i % 2 ? "a/" : "b/") + std::to_string(i);
                if (i % 3 != 0) dir.Write(name, "old " + name);
                files.push_back({dir.Path(name), "", std::nullopt});
            }
            return files;
        };
        std::vector<std::string> news;
        for (size_t i = 0; i < count; ++i) news.push_back("new " + std::to_string(i) + std::string(i * 100, '.'));
        auto run = [&](const Folder& dir, uint64_t n, uint64_t* calls) {
            std::vector<FileToWrite> files = layDown(dir);
            for (size_t i = 0; i < count; ++i) files[i].bytes = news[i];
            FailSystemCall(n, EIO);
            const FilesWritten written = WriteWholeFiles(files);
            if (calls) *calls = SystemCallsMade();
            FailSystemCall(0, 0);
            return written;
        };
        uint64_t calls = 0;
        {
            Folder dir(true);
            ASSERT_TRUE(run(dir, 0, &calls).status.Ok());
        }
        for (uint64_t n = 1; n <= calls; ++n) {
            SCOPED_TRACE(n);
            Folder dir(true);
            const FilesWritten written = run(dir, n, nullptr);
            const std::map<std::string, std::string> after = dir.Snapshot();
            std::set<std::string> names{"a", "b"};
            for (size_t i = 0; i < count; ++i) names.insert((i % 2 ? "a/" : "b/") + std::to_string(i));
            for (const auto& [name, bytes] : after) EXPECT_TRUE(names.count(name)) << name << " is left";
            for (size_t i = 0; i < count; ++i) {
                const std::string name = (i % 2 ? "a/" : "b/") + std::to_string(i);
                const auto found = after.find(name);
                const std::string old = i % 3 != 0 ? "old " + name : "";
                const std::string now = found == after.end() ? "" : found->second;
                EXPECT_EQ(now, i < written.renamed ? news[i] : old) << name;
            }
            if (!written.status.Ok()) {
                EXPECT_EQ(written.status.err, EIO);
                EXPECT_FALSE(written.path.empty());
            }
        }
    }
}

TEST(WholeFiles, RefusesAFolderOrAMissingOneAndChangesNothing) {
    Folder dir;
    ::mkdir(dir.Path("2024").c_str(), 0777);
    dir.Write("index.html", "old");
    struct Case {
        std::string path;
        int err;
        std::string step;
    };
    const Case cases[] = {{dir.Path("2024"), EISDIR, "cannot write"},
                          {dir.Path("missing/01.html"), ENOENT, "cannot make a file beside it"}};
    for (const Case& c : cases) {
        const FilesWritten written =
            WriteWholeFiles({{dir.Path("index.html"), "new", std::nullopt}, {c.path, "x", {}}});
        EXPECT_EQ(written.status.err, c.err) << c.path;
        EXPECT_EQ(written.status.step, c.step);
        EXPECT_EQ(written.path, c.path);
        EXPECT_EQ(written.renamed, 0u);
        EXPECT_EQ(dir.Snapshot(), (std::map<std::string, std::string>{{"2024", "/"}, {"index.html", "old"}}));
    }
}

}  // namespace
}  // namespace nimbrel::posix
