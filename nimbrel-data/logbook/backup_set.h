#pragma once
// What a backup of the weather log holds: every month file of the working folder, NIMB.CFG, the forecast journal
// (NIMBFCST.LOG, or NIMBFCST.OFF while it is switched off) and the fact files' copies the user may have edited
// (*.dat), each name in any letter case, with a manifest of their sizes and SHA-256 checksums:
//
//     {"made_by": "nimbrel-data backup", "date": "2026-06-01",
//      "files": [{"name": "NIM-1992.JAN", "size": 81, "sha256": "9f86d0..."}, ...]}
//
// written as MANIFEST.json beside the files, in a dated folder or a tar archive's dated folder.
#include <nettle/sha2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::companion {

inline constexpr std::string_view kManifestName = "MANIFEST.json";
// The most a file of a backup may hold: the largest journal `score` reads, far more than any month file.
inline constexpr uint64_t kMostBackupFileBytes = uint64_t{1} << 30;
// The most a manifest may hold: the names and checksums of thousands of years of months.
inline constexpr size_t kMostManifestBytes = 16 << 20;

// Whether a file of this name belongs in a backup, and so may be restored from one: a month file's name, NIMB.CFG,
// NIMBFCST.LOG, NIMBFCST.OFF or a name ending in ".dat", without regard to case. Nothing with a path in it.
bool BelongsInBackup(std::string_view name);

// The SHA-256 of bytes given a piece at a time.
class Sha256Sum {
public:
    Sha256Sum();
    void Add(std::string_view bytes);
    // The sum of the bytes added, as 64 lower-case hexadecimal digits.
    std::string Hex();

private:
    sha256_ctx context_;
};

// The SHA-256 of `bytes`, as 64 lower-case hexadecimal digits.
std::string Sha256(std::string_view bytes);

struct ManifestEntry {
    std::string name;
    uint64_t size = 0;
    std::string sha256;
};

struct Manifest {
    std::string date;  // yyyy-mm-dd, the day the backup was made
    std::vector<ManifestEntry> files;
};

std::string ManifestText(const Manifest& manifest);

struct ManifestRead {
    std::optional<Manifest> manifest;
    std::string problem;  // what makes it no manifest of a backup
};
// Reads a manifest, refusing one that names a file twice, a file that no backup holds, or one
// larger than any file of a backup. A file's part of a message is cut to a few dozen characters.
ManifestRead ReadManifest(std::string_view text);

}  // namespace nimbrel::companion
