// A backup's manifest (MANIFEST.json). Input: the manifest's text.
// Reading it never fails other than with a one-line problem of a sensible length; a manifest it takes names only
// files a backup holds (no path, no name twice), each with a size no file of the log exceeds and a SHA-256 of 64
// hex digits; and the manifest written again from what was read reads back as the same files.
#include <set>

#include "fuzz/fuzz_support.h"
#include "nimbrel-data/logbook/backup_set.h"

using namespace nimbrel;
using namespace nimbrel::companion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ManifestRead read = ReadManifest(text);
    if (!read.manifest) {
        FUZZ_CHECK(!read.problem.empty(), "a manifest refused without a problem");
        FUZZ_CHECK(read.problem.size() < 400, "a problem of %zu bytes", read.problem.size());
        FUZZ_CHECK(read.problem.find('\n') == std::string::npos, "a problem of more than one line");
        return 0;
    }
    std::set<std::string> names;
    for (const ManifestEntry& file : read.manifest->files) {
        FUZZ_CHECK(BelongsInBackup(file.name), "'%s' taken, which no backup holds", file.name.c_str());
        FUZZ_CHECK(file.name.find('/') == std::string::npos && file.name != "." && file.name != "..",
                   "'%s' taken, a path", file.name.c_str());
        FUZZ_CHECK(names.insert(file.name).second, "'%s' taken twice", file.name.c_str());
        FUZZ_CHECK(file.size <= kMostBackupFileBytes, "a size of %llu taken",
                   static_cast<unsigned long long>(file.size));
        FUZZ_CHECK(file.sha256.size() == 64 && file.sha256.find_first_not_of("0123456789abcdef") == std::string::npos,
                   "sha256 '%s' taken", file.sha256.c_str());
    }
    const ManifestRead again = ReadManifest(ManifestText(*read.manifest));
    FUZZ_CHECK(again.manifest.has_value(), "the manifest written again is refused: %s", again.problem.c_str());
    FUZZ_CHECK(again.manifest->files.size() == read.manifest->files.size(), "%zu files read back as %zu",
               read.manifest->files.size(), again.manifest->files.size());
    for (size_t i = 0; i < again.manifest->files.size(); ++i) {
        const ManifestEntry& a = read.manifest->files[i];
        const ManifestEntry& b = again.manifest->files[i];
        FUZZ_CHECK(a.name == b.name && a.size == b.size && a.sha256 == b.sha256, "file %zu read back otherwise", i);
    }
    return 0;
}
