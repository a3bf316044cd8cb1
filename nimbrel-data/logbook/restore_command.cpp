#include "nimbrel-data/logbook/restore_command.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/archive_reason.h"
#include "nimbrel-data/logbook/backup_set.h"
#include "posix/file_lock.h"
#include "posix/folder_change.h"
#include "posix/folder_names.h"
#include "posix/write_all.h"

namespace nimbrel::companion {

namespace {

struct RestoreOptions {
    std::string backup;
    bool force = false;
    bool recover = false;
    std::string folder = ".";
};

int Refuse(const Streams& io, const std::string& place, const std::string& message) {
    Complain(io, "restore: " + place, 0, message);
    return kRefused;
}

// A file of the backup: where it goes, and what became of it.
struct Planned {
    const ManifestEntry* entry = nullptr;
    std::string target;      // its name in the folder, in the letter case there
    bool unchanged = false;  // the folder holds it as it is in the backup
    std::string refusal;     // why the folder's file is not overwritten
    std::string damage;      // what is wrong with the backup's copy
    bool read = false;       // its bytes were found in the backup
    bool Writes() const { return !unchanged && refusal.empty(); }
};

// Reads the next piece of a file of the backup into `buffer`: its length, 0 at its end, -1 on failure.
using ReadPiece = std::function<ssize_t(char* buffer, size_t size)>;

// The bytes of `planned`'s file, `size` of them, read from the backup: checked against the manifest and, when the
// file is written and `change` is under way, staged. A failure to read the backup is returned; what is wrong with
// the file is noted in `planned.damage`.
posix::Status Take(Planned& planned, uint64_t size, const ReadPiece& read, posix::FolderChange* change) {
    planned.read = true;
    const ManifestEntry& entry = *planned.entry;
    if (size != entry.size) {
        planned.damage =
            "holds " + std::to_string(size) + " bytes, not the " + std::to_string(entry.size) + " of the manifest";
        return {};
    }
    Sha256Sum sum;
    auto copy = [&](int fd) {
        std::string buffer(1 << 16, '\0');
        for (uint64_t left = size; left > 0;) {
            const ssize_t n = read(buffer.data(), std::min<uint64_t>(left, buffer.size()));
            if (n <= 0) return posix::Refused("cannot read " + entry.name, "the backup cannot be read to its end");
            const std::string_view piece(buffer.data(), static_cast<size_t>(n));
            sum.Add(piece);
            if (fd >= 0)
                if (const int err = posix::WriteAll(fd, piece)) return posix::Failed("cannot write " + entry.name, err);
            left -= static_cast<uint64_t>(n);
        }
        return posix::Status{};
    };
    posix::Status status = change && planned.Writes() ? change->Stage(planned.target, {}, copy) : copy(-1);
    if (status.Ok() && sum.Hex() != entry.sha256) planned.damage = "does not have the checksum of the manifest";
    return status;
}

// The file name of an entry "nimbrel-2026-06-01/NIM-1992.JAN", when it is one file in one folder.
std::optional<std::pair<std::string, std::string>> FolderAndName(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0 || path.find('/', slash + 1) != std::string::npos) return std::nullopt;
    return std::pair(path.substr(0, slash), path.substr(slash + 1));
}

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Archive = std::unique_ptr<archive, ArchiveFree>;

// The tar archive at `path` opened for reading from its start, compressed or not; `problem` says why not.
Archive OpenTar(const std::string& path, std::string& problem) {
    Archive tar(archive_read_new());
    archive_read_support_format_tar(tar.get());
    archive_read_support_filter_all(tar.get());  // a .tar.gz, .tar.xz ... too
    if (archive_read_open_filename(tar.get(), path.c_str(), 1 << 16) != ARCHIVE_OK) {
        problem = "is no tar archive: " + ArchiveReason(tar.get());
        return nullptr;
    }
    return tar;
}

// Each file entry of the tar archive, handed to `visit` with its name in the folder; a problem of the archive
// stops it. Every entry must be a plain file in one folder, each named once.
std::string EachTarEntry(archive* tar, const std::function<std::string(const std::string&, archive_entry*)>& visit) {
    std::string top;
    std::set<std::string> names;
    archive_entry* entry = nullptr;
    for (int status; (status = archive_read_next_header(tar, &entry)) != ARCHIVE_EOF;) {
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return "is a damaged tar archive: " + ArchiveReason(tar);
        const char* pathname = archive_entry_pathname(entry);
        const std::string name = pathname ? pathname : "";
        if (archive_entry_filetype(entry) == AE_IFDIR) continue;
        const auto place = FolderAndName(name);
        if (archive_entry_filetype(entry) != AE_IFREG || !place || (!top.empty() && place->first != top))
            return "holds '" + Shortened(name) + "', which no backup made here holds";
        if (!names.insert(place->second).second) return "holds '" + Shortened(name) + "' twice";
        top = place->first;
        if (std::string problem = visit(place->second, entry); !problem.empty()) return problem;
    }
    return {};
}

// The manifest of the tar archive at `path`, every other entry passed over unread; the archive's shape checked.
std::optional<std::string> TarManifest(const std::string& path, std::string& problem) {
    Archive tar = OpenTar(path, problem);
    if (!tar) return std::nullopt;
    std::optional<std::string> manifest;
    problem = EachTarEntry(tar.get(), [&](const std::string& name, archive_entry* entry) -> std::string {
        if (name != kManifestName) return {};
        if (archive_entry_size(entry) > static_cast<la_int64_t>(kMostManifestBytes))
            return "holds a manifest larger than any backup's";
        std::string text(static_cast<size_t>(archive_entry_size(entry)), '\0');
        if (archive_read_data(tar.get(), text.data(), text.size()) != static_cast<la_ssize_t>(text.size()))
            return "is a damaged tar archive: " + ArchiveReason(tar.get());
        manifest = std::move(text);
        return {};
    });
    if (!problem.empty()) return std::nullopt;
    if (!manifest) problem = "holds no " + std::string(kManifestName);
    return manifest;
}

// Reads every file the manifest names from the tar archive at `path`, in the archive's order.
posix::Status TakeFromTar(const std::string& path, std::map<std::string, Planned*>& planned,
                          posix::FolderChange* change) {
    std::string problem;
    Archive tar = OpenTar(path, problem);
    if (!tar) return posix::Refused("cannot read the backup", problem);
    posix::Status status;
    problem = EachTarEntry(tar.get(), [&](const std::string& name, archive_entry* entry) -> std::string {
        const auto found = planned.find(name);
        if (found == planned.end()) return {};  // passed over unread
        const ReadPiece read = [&](char* buffer, size_t size) {
            return static_cast<ssize_t>(archive_read_data(tar.get(), buffer, size));
        };
        status = Take(*found->second, static_cast<uint64_t>(std::max<la_int64_t>(archive_entry_size(entry), 0)), read,
                      change);
        return status.Ok() ? std::string() : status.Message();
    });
    if (!status.Ok()) return status;
    if (!problem.empty()) return posix::Refused("cannot read the backup", problem);
    return {};
}

// Reads every file the manifest names from the backup folder at `path`.
posix::Status TakeFromFolder(const std::string& path, std::vector<Planned>& planned, posix::FolderChange* change) {
    for (Planned& file : planned) {
        posix::OpenedFile source = posix::OpenPlainFile(InFolder(path, file.entry->name));
        if (source.kind == PathKind::Missing) continue;
        if (source.kind != PathKind::Plain) {
            file.read = true;
            file.damage = source.err ? SystemReason(source.err) : KindProblem(source.kind);
            continue;
        }
        const ReadPiece read = [&](char* buffer, size_t size) {
            return posix::ReadSome(source.fd.Get(), buffer, size);
        };
        if (posix::Status status = Take(file, source.size, read, change); !status.Ok()) return status;
    }
    return {};
}

// Whether the plain file at `path` holds what `entry` says, read a piece at a time.
bool Holds(const std::string& path, const ManifestEntry& entry) {
    posix::OpenedFile file = posix::OpenPlainFile(path);
    if (!file.fd.Valid() || file.size != entry.size) return false;
    Sha256Sum sum;
    std::string buffer(1 << 16, '\0');
    for (ssize_t n; (n = posix::ReadSome(file.fd.Get(), buffer.data(), buffer.size())) != 0;) {
        if (n < 0) return false;
        sum.Add(std::string_view(buffer.data(), static_cast<size_t>(n)));
    }
    return sum.Hex() == entry.sha256;
}

// Where each file of the manifest goes in the folder, and whether it may be written there: the name the folder
// has for it in any letter case (the program reads that one), unless another file of the backup has that name.
std::vector<Planned> Plan(const Manifest& manifest, const RestoreOptions& options, std::vector<posix::FileLock>& locks,
                          std::string& problem) {
    std::vector<Planned> planned;
    std::map<std::string, int> claims;
    const posix::CaseBlindNames there(options.folder);
    if (there.Err() != 0) {
        problem = SystemReason(there.Err());
        return {};
    }
    for (const ManifestEntry& file : manifest.files) {
        Planned& plan = planned.emplace_back();
        plan.entry = &file;
        plan.target = there.Find(file.name).value_or(file.name);
        ++claims[plan.target];
    }
    for (Planned& file : planned) {
        if (claims[file.target] > 1) file.target = file.entry->name;
        const std::string target = InFolder(options.folder, file.target);
        const PathKind there = KindOf(target);
        if (there == PathKind::Folder) file.refusal = "is a folder";
        if (there == PathKind::Other) file.refusal = KindProblem(there);
        if (there != PathKind::Plain) continue;
        if (Holds(target, *file.entry)) {
            file.unchanged = true;
            continue;
        }
        if (!options.force) file.refusal = "differs from the backup's (give --force to overwrite it)";
        // The lock the program holds on a month open in its log, had until the files are in place.
        posix::FileLock& lock = locks.emplace_back(target);
        if (lock.HeldElsewhere()) file.refusal = "is open in another program (the weather log, or an import)";
    }
    return planned;
}

int Recover(const RestoreOptions& options, const Streams& io) {
    const posix::Settling settled = posix::FinishInterruptedChange(options.folder);
    if (settled.how == posix::Settled::Busy)
        return Refuse(io, options.folder, "another change of the folder is under way: nothing done");
    if (!settled.status.Ok())
        return Refuse(io, options.folder,
                      "an interrupted " + settled.what + " cannot be settled: " + settled.status.Message());
    const std::string said = posix::Describe(settled);
    io.out << Printable(options.folder) << ": " << (said.empty() ? "no interrupted change to finish or undo" : said)
           << "\n";
    return kSuccess;
}

int RunRestore(const RestoreOptions& options, const Streams& io) {
    if (options.recover) return Recover(options, io);
    if (options.backup.empty()) {
        Complain(io, "restore: a BACKUP to restore is needed, or --recover (see 'nimbrel-data restore --help')");
        return kBadCommandLine;
    }
    const std::string& path = options.backup;
    const PathKind kind = KindOf(path);
    if (kind == PathKind::Missing) return Refuse(io, path, "no such file or folder");
    if (kind == PathKind::Other) return Refuse(io, path, "is neither a backup folder nor a tar archive");

    // The manifest, and the archive's shape, before anything else is read.
    const std::string manifestPlace = path + (kind == PathKind::Plain ? ": " : "/") + std::string(kManifestName);
    std::string manifestText;
    if (kind == PathKind::Plain) {
        std::string problem;
        const std::optional<std::string> text = TarManifest(path, problem);
        if (!text) return Refuse(io, path, problem + ": nothing restored");
        manifestText = *text;
    } else {
        const PlainFile file = ReadPlainFile(InFolder(path, kManifestName), kMostManifestBytes);
        if (!file.read) return Refuse(io, InFolder(path, kManifestName), file.problem);
        manifestText = file.bytes;
    }
    const ManifestRead manifest = ReadManifest(manifestText);
    if (!manifest.manifest) return Refuse(io, manifestPlace, manifest.problem + ": nothing restored");

    // Where each file goes, and the locks of month files that a program may hold, all had before the first write.
    std::vector<posix::FileLock> locks;
    std::string problem;
    std::vector<Planned> planned = Plan(*manifest.manifest, options, locks, problem);
    if (!problem.empty()) return Refuse(io, options.folder, problem + ": nothing restored");
    const bool refused =
        std::any_of(planned.begin(), planned.end(), [](const Planned& p) { return !p.refusal.empty(); });
    const bool writes = std::any_of(planned.begin(), planned.end(), [](const Planned& p) { return p.Writes(); });

    // The folder changes once, whole: every file staged as it is read from the backup and verified.
    std::optional<posix::FolderChange> change;
    if (writes && !refused) {
        change.emplace(options.folder, "restore");
        if (!change->Begun().Ok()) return Refuse(io, options.folder, change->Begun().Message() + ": nothing restored");
        if (const std::string settled = posix::Describe(change->Interrupted()); !settled.empty())
            Complain(io, "restore: " + options.folder, 0, settled);
    }
    posix::FolderChange* staging = change ? &*change : nullptr;
    posix::Status status;
    if (kind == PathKind::Plain) {
        std::map<std::string, Planned*> byName;
        for (Planned& file : planned) byName[file.entry->name] = &file;
        status = TakeFromTar(path, byName, staging);
    } else {
        status = TakeFromFolder(path, planned, staging);
    }
    // A backup that cannot be read is the backup's problem; a file that cannot be staged is the folder's.
    if (!status.Ok())
        return Refuse(io, status.reason.empty() ? options.folder : path, status.Message() + ": nothing restored");

    bool damaged = false;
    for (Planned& file : planned) {
        if (!file.read) file.damage = "is missing from the backup";
        if (file.damage.empty()) continue;
        Refuse(io, path, file.entry->name + " " + file.damage);
        damaged = true;
    }
    if (damaged) return Refuse(io, path, "a damaged backup: nothing restored");
    if (refused) {
        for (const Planned& file : planned)
            if (!file.refusal.empty()) Refuse(io, InFolder(options.folder, file.target), file.refusal);
        return Refuse(io, path, "nothing restored");
    }
    if (change) {
        if (posix::Status done = change->Commit(); !done.Ok())
            return Refuse(io, options.folder,
                          done.Message() + (change->Recorded() ? ": the restore is recorded, and the next run of "
                                                                 "nimbrel or nimbrel-data in the folder (or restore "
                                                                 "--recover) finishes it"
                                                               : ": nothing restored"));
    }
    size_t restored = 0;
    for (const Planned& file : planned) {
        if (!file.Writes()) continue;
        io.out << Printable(file.target) << ": restored\n";
        ++restored;
    }
    const size_t unchanged = planned.size() - restored;
    io.out << restored << (restored == 1 ? " file" : " files") << " restored, " << unchanged << " unchanged\n";
    return kSuccess;
}

}  // namespace

void AddRestoreCommand(CLI::App& app) {
    auto options = std::make_shared<RestoreOptions>();
    CLI::App* sub = app.add_subcommand("restore", kRestoreHelp);
    sub->footer(
        "Reads a backup folder or tar archive made by nimbrel-data backup, verifies the\n"
        "size and SHA-256 of every file against its manifest, and changes the folder\n"
        "once: every file is staged and synced first, then all are put in place, so that\n"
        "the folder is either as it was or wholly restored, also when the restore is\n"
        "killed (the next run of nimbrel or nimbrel-data in the folder finishes or undoes\n"
        "it). A month is found in any letter case and written under the name it has. A\n"
        "file there that differs from the backup's is not overwritten without --force;\n"
        "nothing is written when any file is refused. Files the backup does not hold are\n"
        "left alone.\n");
    sub->add_option("backup", options->backup, "The backup folder, or the tar archive")->type_name("BACKUP");
    sub->add_flag("--force", options->force, "Overwrite files that differ from the backup's");
    sub->add_flag("--recover", options->recover,
                  "Only finish or undo a restore or import of the folder that was interrupted, and say which");
    AddFolderOption(*sub, options->folder);
    SetAction(*sub, [options](const Streams& io) { return RunRestore(*options, io); });
}

}  // namespace nimbrel::companion
