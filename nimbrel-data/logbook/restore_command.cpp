#include "nimbrel-data/logbook/restore_command.h"

#include <archive.h>
#include <archive_entry.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/file_lock.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/common/whole_file.h"
#include "nimbrel-data/logbook/backup_set.h"

namespace nimbrel::companion {

namespace {

struct RestoreOptions {
    std::string backup;
    bool force = false;
    std::string folder = ".";
};

// The files of a backup, by name, as they are in it.
struct BackupFiles {
    std::map<std::string, std::string> files;  // MANIFEST.json among them
    std::string problem;
};

int Refuse(const Streams& io, const std::string& place, const std::string& message) {
    Complain(io, "restore: " + place, 0, message);
    return kRefused;
}

// The file name of an entry "nimbrel-2026-06-01/NIM-1992.JAN", when it is one file in one folder.
std::optional<std::pair<std::string, std::string>> FolderAndName(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0 || path.find('/', slash + 1) != std::string::npos) return std::nullopt;
    return std::pair(path.substr(0, slash), path.substr(slash + 1));
}

BackupFiles FromTar(const std::string& path) {
    struct ArchiveFree {
        void operator()(archive* a) const { archive_read_free(a); }
    };
    BackupFiles backup;
    const PlainFile file = ReadPlainFile(path, kMostBackupFileBytes * 4);
    if (!file.read) return {{}, file.problem};
    std::unique_ptr<archive, ArchiveFree> tar(archive_read_new());
    archive_read_support_format_tar(tar.get());
    archive_read_support_filter_all(tar.get());  // a .tar.gz, .tar.xz ... too
    if (archive_read_open_memory(tar.get(), file.bytes.data(), file.bytes.size()) != ARCHIVE_OK)
        return {{}, std::string("is no tar archive: ") + archive_error_string(tar.get())};
    std::string top;
    archive_entry* entry = nullptr;
    for (int status; (status = archive_read_next_header(tar.get(), &entry)) != ARCHIVE_EOF;) {
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return {{}, std::string("is a damaged tar archive: ") + archive_error_string(tar.get())};
        const std::string name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
        if (archive_entry_filetype(entry) == AE_IFDIR) continue;
        const auto place = FolderAndName(name);
        if (archive_entry_filetype(entry) != AE_IFREG || !place || (!top.empty() && place->first != top))
            return {{}, "holds '" + name + "', which no backup made here holds"};
        top = place->first;
        if (archive_entry_size(entry) > static_cast<la_int64_t>(kMostBackupFileBytes))
            return {{}, "holds '" + name + "', larger than any file of the log"};
        std::string bytes(static_cast<size_t>(archive_entry_size(entry)), '\0');
        if (archive_read_data(tar.get(), bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
            return {{}, std::string("is a damaged tar archive: ") + archive_error_string(tar.get())};
        backup.files[place->second] = std::move(bytes);
    }
    return backup;
}

BackupFiles FromFolder(const std::string& path, const std::vector<ManifestEntry>& listed) {
    BackupFiles backup;
    for (const ManifestEntry& file : listed) {
        PlainFile read = ReadPlainFile(InFolder(path, file.name), kMostBackupFileBytes);
        if (read.read) backup.files[file.name] = std::move(read.bytes);
        else if (!read.missing) return {{}, file.name + " " + read.problem};
    }
    return backup;
}

// A backup whose every file has the size and checksum its manifest gives.
struct VerifiedBackup {
    Manifest manifest;
    std::map<std::string, std::string> files;
};

// Reads the backup folder or tar archive at `path` whole and checks it; says what is wrong when it fails.
std::optional<VerifiedBackup> ReadBackup(const std::string& path, const Streams& io) {
    auto fail = [&io](const std::string& place, const std::string& message) {
        Refuse(io, place, message);
        return std::optional<VerifiedBackup>();
    };
    const std::string manifestName(kManifestName);
    const PathKind kind = KindOf(path);
    if (kind == PathKind::Missing) return fail(path, "no such file or folder");
    if (kind == PathKind::Other) return fail(path, "is neither a backup folder nor a tar archive");
    BackupFiles backup;
    std::string manifestText;
    if (kind == PathKind::Plain) {
        backup = FromTar(path);
        manifestText = backup.files[manifestName];
    } else {
        const PlainFile file = ReadPlainFile(InFolder(path, manifestName), kMostBackupFileBytes);
        if (!file.read) return fail(InFolder(path, manifestName), file.problem);
        manifestText = file.bytes;
    }
    if (!backup.problem.empty()) return fail(path, backup.problem + ": nothing restored");
    ManifestRead manifest = ReadManifest(manifestText);
    const std::string manifestPlace = path + (kind == PathKind::Plain ? ": " : "/") + manifestName;
    if (!manifest.manifest) return fail(manifestPlace, manifest.problem + ": nothing restored");
    if (kind == PathKind::Folder) backup = FromFolder(path, manifest.manifest->files);
    if (!backup.problem.empty()) return fail(path, backup.problem + ": nothing restored");

    bool damaged = false;
    for (const ManifestEntry& file : manifest.manifest->files) {
        const auto found = backup.files.find(file.name);
        std::string problem;
        if (found == backup.files.end()) problem = "is missing from the backup";
        else if (found->second.size() != file.size)
            problem = "holds " + std::to_string(found->second.size()) + " bytes, not the " + std::to_string(file.size) +
                      " of the manifest";
        else if (Sha256(found->second) != file.sha256) problem = "does not have the checksum of the manifest";
        if (problem.empty()) continue;
        Refuse(io, path, file.name + " " + problem);
        damaged = true;
    }
    if (damaged) return fail(path, "a damaged backup: nothing restored");
    return VerifiedBackup{std::move(*manifest.manifest), std::move(backup.files)};
}

int RunRestore(const RestoreOptions& options, const Streams& io) {
    const std::optional<VerifiedBackup> backup = ReadBackup(options.backup, io);
    if (!backup) return kRefused;

    // The files to write, and the locks of month files that a program may hold, all had before the first write.
    std::vector<const ManifestEntry*> writes;
    std::vector<FileLock> locks;
    bool refused = false;
    for (const ManifestEntry& file : backup->manifest.files) {
        const std::string target = InFolder(options.folder, file.name);
        const PathKind there = KindOf(target);
        std::string problem;
        if (there == PathKind::Folder) problem = "is a folder";
        if (there == PathKind::Other) problem = KindProblem(there);
        if (there == PathKind::Plain) {
            const PlainFile current = ReadPlainFile(target, kMostBackupFileBytes);
            if (current.read && current.bytes == backup->files.at(file.name)) continue;  // unchanged
            if (!options.force) problem = "differs from the backup's (give --force to overwrite it)";
            FileLock lock(target);
            if (lock.HeldElsewhere()) problem = "is open in another program (the weather log, or an import)";
            locks.push_back(std::move(lock));
        }
        if (!problem.empty()) {
            Refuse(io, target, problem);
            refused = true;
        }
        writes.push_back(&file);
    }
    if (refused) return Refuse(io, options.backup, "nothing restored");

    size_t restored = 0;
    for (const ManifestEntry* file : writes) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::string target = InFolder(options.folder, file->name);
        if (std::string problem = WriteWholeFile(target, backup->files.at(file->name), now); !problem.empty()) {
            Refuse(io, target, problem + ": left as it was");
            return Refuse(io, options.backup, std::to_string(restored) + " of the files restored before it");
        }
        io.out << file->name << ": restored\n";
        ++restored;
    }
    const size_t unchanged = backup->manifest.files.size() - restored;
    io.out << restored << (restored == 1 ? " file" : " files") << " restored, " << unchanged << " unchanged\n";
    return kSuccess;
}

}  // namespace

void AddRestoreCommand(CLI::App& app) {
    auto options = std::make_shared<RestoreOptions>();
    CLI::App* sub = app.add_subcommand("restore", "A backup put back into the weather log's folder");
    sub->footer(
        "Reads a backup folder or tar archive made by nimbrel-data backup, verifies the\n"
        "size and SHA-256 of every file against its manifest, and only then writes them\n"
        "into the folder, each whole or not at all. A file there that differs from the\n"
        "backup's is not overwritten without --force; nothing is written when any file is\n"
        "refused. Files the backup does not hold are left alone.\n");
    sub->add_option("backup", options->backup, "The backup folder, or the tar archive")
        ->type_name("BACKUP")
        ->required();
    sub->add_flag("--force", options->force, "Overwrite files that differ from the backup's");
    AddFolderOption(*sub, options->folder);
    SetAction(*sub, [options](const Streams& io) { return RunRestore(*options, io); });
}

}  // namespace nimbrel::companion
