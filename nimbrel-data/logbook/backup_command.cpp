#include "nimbrel-data/logbook/backup_command.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/logbook/archive_reason.h"
#include "nimbrel-data/logbook/backup_set.h"
#include "nimbrel-data/sun/zone.h"
#include "posix/folder_change.h"
#include "posix/plain_file.h"
#include "posix/system_call.h"
#include "posix/write_all.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

struct BackupOptions {
    std::string destination;
    bool tar = false;
    std::string folder = ".";
};

int Refuse(const Streams& io, const std::string& place, const std::string& message) {
    Complain(io, "backup: " + place, 0, message);
    return kRefused;
}

// The names of the log's files in `folder`, each a plain file; a problem stops it all.
std::optional<std::vector<std::string>> LogFiles(const std::string& folder, const Streams& io) {
    const FolderNames listed = NamesIn(folder);
    if (!listed.problem.empty()) {
        Refuse(io, folder, listed.problem);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const std::string& name : listed.names) {
        if (!BelongsInBackup(name)) continue;
        if (const PathKind kind = KindOf(InFolder(folder, name)); kind != PathKind::Plain) {
            Refuse(io, InFolder(folder, name), KindProblem(kind) + ": no backup made");
            return std::nullopt;
        }
        names.push_back(name);
    }
    return names;
}

// Copies the file of the log open in `source` to `write` a piece at a time (never held whole), as much of it as it
// held when it was opened, and notes its size and checksum in `entry`.
posix::Status Copy(posix::OpenedFile& source, const std::function<posix::Status(std::string_view)>& write,
                   ManifestEntry& entry) {
    Sha256Sum sum;
    std::string buffer(1 << 16, '\0');
    for (uint64_t left = source.size; left > 0;) {
        const ssize_t n = posix::ReadSome(source.fd.Get(), buffer.data(), std::min<uint64_t>(left, buffer.size()));
        if (n < 0) return posix::Failed("cannot read " + entry.name);
        if (n == 0) return posix::Refused("cannot read " + entry.name, "it was cut short while it was read");
        const std::string_view piece(buffer.data(), static_cast<size_t>(n));
        sum.Add(piece);
        if (posix::Status written = write(piece); !written.Ok()) return written;
        left -= static_cast<uint64_t>(n);
    }
    entry.size = source.size;
    entry.sha256 = sum.Hex();
    return {};
}

// Opens the file `name` of the folder for the copy.
posix::Status OpenSource(const std::string& folder, const std::string& name, posix::OpenedFile& source) {
    source = posix::OpenPlainFile(InFolder(folder, name));
    if (source.kind != PathKind::Plain)
        return source.err ? posix::Failed("cannot read " + name, source.err)
                          : posix::Refused("cannot read " + name, KindProblem(source.kind));
    if (source.size > kMostBackupFileBytes)
        return posix::Refused("cannot read " + name,
                              "it holds more than " + std::to_string(kMostBackupFileBytes) + " bytes");
    return {};
}

// The backup as a folder: each file copied into it, with its time of change, then the manifest.
posix::Status StageFolder(posix::FolderChange& change, const std::string& top, const std::string& folder,
                          const std::vector<std::string>& names, Manifest& manifest) {
    if (posix::Status made = change.StageFolder(top); !made.Ok()) return made;
    for (const std::string& name : names) {
        posix::OpenedFile source;
        if (posix::Status opened = OpenSource(folder, name, source); !opened.Ok()) return opened;
        ManifestEntry entry{name, 0, {}};
        const posix::Status staged = change.Stage(top + "/" + name, {std::nullopt, source.modified}, [&](int fd) {
            return Copy(
                source,
                [&](std::string_view piece) {
                    const int err = posix::WriteAll(fd, piece);
                    return err == 0 ? posix::Status{} : posix::Failed("cannot write " + name, err);
                },
                entry);
        });
        if (!staged.Ok()) return staged;
        manifest.files.push_back(std::move(entry));
    }
    return change.Stage(top + "/" + std::string(kManifestName), ManifestText(manifest));
}

// The archive being written, and how its last write went.
struct TarOutput {
    int fd = -1;
    int err = 0;
};

la_ssize_t WriteToFile(archive* tar, void* output, const void* buffer, size_t length) {
    TarOutput& out = *static_cast<TarOutput*>(output);
    out.err = posix::WriteAll(out.fd, std::string_view(static_cast<const char*>(buffer), length));
    if (out.err == 0) return static_cast<la_ssize_t>(length);
    archive_set_error(tar, out.err, "cannot write the archive");
    return -1;
}

// The backup as a tar archive written into `fd` as it is made: each file in the dated folder, the manifest last.
posix::Status WriteTar(int fd, const std::string& top, const std::string& folder, const std::vector<std::string>& names,
                       Manifest& manifest) {
    struct ArchiveFree {
        void operator()(archive* a) const { archive_write_free(a); }
    };
    struct EntryFree {
        void operator()(archive_entry* e) const { archive_entry_free(e); }
    };
    TarOutput output{fd, 0};
    std::unique_ptr<archive, ArchiveFree> tar(archive_write_new());
    auto failed = [&](const std::string& step) {
        return posix::Failed(step + " (" + ArchiveReason(tar.get()) + ")", output.err ? output.err : EIO);
    };
    if (archive_write_set_format_pax_restricted(tar.get()) != ARCHIVE_OK ||
        archive_write_open(tar.get(), &output, nullptr, WriteToFile, nullptr) != ARCHIVE_OK)
        return failed("cannot make the archive");
    auto header = [&](const std::string& name, uint64_t size, timespec modified) {
        std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), (top + "/" + name).c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
        archive_entry_set_mtime(entry.get(), modified.tv_sec, modified.tv_nsec);
        return archive_write_header(tar.get(), entry.get()) == ARCHIVE_OK;
    };
    auto data = [&](std::string_view piece) {
        return archive_write_data(tar.get(), piece.data(), piece.size()) == static_cast<la_ssize_t>(piece.size())
                   ? posix::Status{}
                   : failed("cannot write the archive");
    };
    for (const std::string& name : names) {
        posix::OpenedFile source;
        if (posix::Status opened = OpenSource(folder, name, source); !opened.Ok()) return opened;
        if (!header(name, source.size, source.modified)) return failed("cannot write the archive");
        ManifestEntry entry{name, 0, {}};
        if (posix::Status copied = Copy(source, data, entry); !copied.Ok()) return copied;
        manifest.files.push_back(std::move(entry));
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::string text = ManifestText(manifest);
    if (!header(std::string(kManifestName), text.size(), now)) return failed("cannot write the archive");
    if (posix::Status written = data(text); !written.Ok()) return written;
    if (archive_write_close(tar.get()) != ARCHIVE_OK) return failed("cannot write the archive");
    return {};
}

// The folders made for the destination, removed again unless a backup was made in them.
struct MadeFolders {
    std::vector<std::string> made;  // outermost first
    bool kept = false;
    ~MadeFolders() {
        if (kept) return;
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder) ::rmdir(folder->c_str());
    }
};

// Makes `folder` and the missing folders above it, noting each in `made`.
posix::Status MakeFolders(const std::string& folder, MadeFolders& made) {
    std::vector<std::string> missing;
    for (std::string at = folder; !at.empty() && at != "." && at != "/"; at = posix::FolderOf(at)) {
        if (KindOf(at) != PathKind::Missing) break;
        missing.push_back(at);
        if (at.find('/') == std::string::npos) break;
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        if (posix::SystemCall([&] { return ::mkdir(at->c_str(), 0777); }) != 0 && errno != EEXIST)
            return posix::Failed("cannot make the folder");
        made.made.push_back(*at);
    }
    return {};
}

int RunBackup(const BackupOptions& options, const Streams& io) {
    const std::optional<std::vector<std::string>> names = LogFiles(options.folder, io);
    if (!names) return kRefused;
    if (names->empty())
        return Refuse(io, options.folder, "no month file, NIMB.CFG or forecast journal: nothing to back up");

    const std::string& destination = options.destination;
    struct stat link {};
    if (KindOf(destination) == PathKind::Missing && ::lstat(destination.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return Refuse(io, destination, "is a symbolic link that leads nowhere: no backup made");
    MadeFolders made;
    if (posix::Status status = MakeFolders(destination, made); !status.Ok())
        return Refuse(io, destination, status.Message() + ": no backup made");
    if (KindOf(destination) != PathKind::Folder) return Refuse(io, destination, "is not a folder: no backup made");

    // The destination changes by one new name, whole or not at all; a backup left unfinished there is undone.
    posix::FolderChange change(destination, "backup");
    if (!change.Begun().Ok()) return Refuse(io, destination, change.Begun().Message() + ": no backup made");
    if (const std::string settled = posix::Describe(change.Interrupted()); !settled.empty())
        Complain(io, "backup: " + destination, 0, settled);
    // A dated name that is not taken yet: nimbrel-2026-06-01, then nimbrel-2026-06-01.2 and on. The manifest has the
    // same date, also when the backup is made at midnight.
    const std::string today = values::IsoDate(sun::Today());
    const std::string base = "nimbrel-" + today;
    const std::string suffix = options.tar ? ".tar" : "";
    std::string top = base;
    for (int n = 2;; ++n) {
        const posix::Presence taken = posix::PresenceOf(InFolder(destination, top + suffix));
        if (taken == posix::Presence::Unknown)
            return Refuse(io, destination, posix::Failed("cannot look into it").Message() + ": no backup made");
        if (taken == posix::Presence::Missing) break;
        top = base + "." + std::to_string(n);
    }
    const std::string path = InFolder(destination, top + suffix);

    Manifest manifest{today, {}};
    posix::Status status =
        options.tar ? change.Stage(top + suffix, {},
                                   [&](int fd) { return WriteTar(fd, top, options.folder, *names, manifest); })
                    : StageFolder(change, top, options.folder, *names, manifest);
    if (status.Ok()) status = change.Commit();
    if (!status.Ok()) return Refuse(io, path, status.Message() + ": no backup made");
    made.kept = true;
    uint64_t total = 0;
    for (const ManifestEntry& file : manifest.files) total += file.size;
    io.out << Printable(path) << ": " << names->size() << (names->size() == 1 ? " file, " : " files, ") << total
           << " bytes, with their checksums in " << kManifestName << "\n";
    return kSuccess;
}

}  // namespace

void AddBackupCommand(CLI::App& app) {
    auto options = std::make_shared<BackupOptions>();
    CLI::App* sub = app.add_subcommand("backup", kBackupHelp);
    sub->footer(
        "Copies every month file, NIMB.CFG, the forecast journal (NIMBFCST.LOG or\n"
        "NIMBFCST.OFF) and the fact files' copies (*.dat) of the folder into\n"
        "DEST/nimbrel-YYYY-MM-DD (or .2, .3 ... when that is taken), with MANIFEST.json\n"
        "giving each file's size and SHA-256. The backup appears whole or not at all, and\n"
        "is on the disk before the command ends. nimbrel-data restore puts it back.\n");
    sub->add_option("destination", options->destination, "The folder to make the backup in (made when missing)")
        ->type_name("DEST")
        ->required();
    sub->add_flag("--tar", options->tar, "A tar archive DEST/nimbrel-YYYY-MM-DD.tar instead of a folder");
    AddFolderOption(*sub, options->folder);
    SetAction(*sub, [options](const Streams& io) { return RunBackup(*options, io); });
}

}  // namespace nimbrel::companion
