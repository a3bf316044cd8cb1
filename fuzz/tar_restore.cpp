// Restore from a tar archive (compressed or not). Input: a control byte (bit 0: --force), then the archive's bytes.
// The folder restored into holds the user's NIMB.CFG and, in another letter case, a January. A restore writes
// nothing outside its folder and leaves no staged or temporary file; one that is refused (exit 1) changes nothing
// in the folder; one that succeeds changes only files a backup holds, each then holding the bytes of the archive's
// entry of its name (in any letter case); its messages are lines of "nimbrel-data: ".
#include <archive.h>
#include <archive_entry.h>

#include <map>

#include "fuzz/fuzz_support.h"
#include "nimbrel-data/logbook/backup_set.h"
#include "nimbrel-data/logbook/restore_command.h"
#include "nimbrel-data/testing/run_command.h"
#include "posix/folder_change.h"
#include "posix/folder_names.h"

using namespace nimbrel;
using namespace nimbrel::companion;

namespace {

namespace fs = std::filesystem;

// Every entry under `root` (hidden ones and those in folders too), with the plain files' bytes.
std::map<std::string, std::string> Entries(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries[fs::relative(entry.path(), root).string()] =
            entry.is_regular_file() && !entry.is_symlink() ? fuzz::ReadFile(entry.path()) : "(not a file)";
    return entries;
}

// The files of the archive by their names in its folder, the last of a name kept; the manifest among them.
std::map<std::string, std::string> ArchiveFiles(const std::string& bytes) {
    std::map<std::string, std::string> files;
    archive* tar = archive_read_new();
    archive_read_support_format_tar(tar);
    archive_read_support_filter_all(tar);
    archive_entry* entry = nullptr;
    if (archive_read_open_memory(tar, bytes.data(), bytes.size()) == ARCHIVE_OK) {
        while (archive_read_next_header(tar, &entry) == ARCHIVE_OK) {
            const char* path = archive_entry_pathname(entry);
            const std::string name = path ? path : "";
            std::string data;
            char buffer[4096];
            for (la_ssize_t n; (n = archive_read_data(tar, buffer, sizeof buffer)) > 0;)
                if (data.size() < (1u << 20)) data.append(buffer, static_cast<size_t>(n));
            files[name.substr(name.find('/') + 1)] = data;
        }
    }
    archive_read_free(tar);
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const bool force = r.byte() & 1;
    const std::string archive = r.rest();
    fuzz::Reset();
    fuzz::WriteFile("backup.tar", archive);
    const fs::path log = fuzz::Scratch() / "log";
    fs::create_directory(log);
    fuzz::WriteFile("log/NIMB.CFG", "\"Millbrook\",\"IL\",\"y\",\"1\"\r\n");
    fuzz::WriteFile("log/nim-1992.jan", std::string(27, '\x01'));
    fuzz::WriteFile("log/notes.txt", "the user's own");
    const auto before = Entries(log);

    std::vector<std::string> args{(fuzz::Scratch() / "backup.tar").string(), "--folder", log.string()};
    if (force) args.push_back("--force");
    const testing::CommandRun run = testing::RunCommand(AddRestoreCommand, "restore", args);

    FUZZ_CHECK(run.status == 0 || run.status == 1, "exit status %d", run.status);
    const auto outside = Entries(fuzz::Scratch());
    for (const auto& [name, bytes] : outside)
        FUZZ_CHECK(name == "backup.tar" || name == "log" || name.rfind("log/", 0) == 0, "%s written outside the folder",
                   name.c_str());
    FUZZ_CHECK(fuzz::ReadFile("backup.tar") == archive, "the archive was changed");
    const auto after = Entries(log);
    for (size_t at = 0; at < run.err.size();) {
        FUZZ_CHECK(run.err.compare(at, 14, "nimbrel-data: ") == 0, "a message that is not one: %s",
                   run.err.substr(at, 200).c_str());
        at = run.err.find('\n', at) + 1;
        FUZZ_CHECK(at != 0, "a message without its line end");
    }
    if (run.status != 0) {
        FUZZ_CHECK(after == before, "a refused restore changed the folder");
        return 0;
    }
    const std::map<std::string, std::string> files = ArchiveFiles(archive);
    for (const auto& [name, bytes] : after) {
        FUZZ_CHECK(name.find('/') == std::string::npos && name != std::string(posix::kStagingName),
                   "%s left in the folder", name.c_str());
        const auto old = before.find(name);
        if (old != before.end() && old->second == bytes) continue;
        FUZZ_CHECK(BelongsInBackup(name), "%s written, which no backup holds", name.c_str());
        bool fromArchive = false;
        for (const auto& [entry, content] : files)
            fromArchive |= posix::SameIgnoringCase(entry, name) && content == bytes;
        FUZZ_CHECK(fromArchive, "%s holds bytes of no entry of its name", name.c_str());
    }
    for (const auto& [name, bytes] : before) FUZZ_CHECK(after.count(name), "%s removed", name.c_str());
    return 0;
}
