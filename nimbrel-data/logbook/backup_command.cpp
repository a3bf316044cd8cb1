#include "nimbrel-data/logbook/backup_command.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/plain_file.h"
#include "nimbrel-data/common/whole_file.h"
#include "nimbrel-data/logbook/backup_set.h"
#include "nimbrel-data/sun/zone.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

namespace fs = std::filesystem;

struct BackupOptions {
    std::string destination;
    bool tar = false;
    std::string folder = ".";
};

struct SourceFile {
    std::string name;
    std::string bytes;
    timespec modified{};
};

int Refuse(const Streams& io, const std::string& place, const std::string& message) {
    Complain(io, "backup: " + place, 0, message);
    return kRefused;
}

// The files of the log in `folder`, read whole; a problem stops it all.
std::optional<std::vector<SourceFile>> LogFiles(const std::string& folder, const Streams& io) {
    const FolderNames listed = NamesIn(folder);
    if (!listed.problem.empty()) {
        Refuse(io, folder, listed.problem);
        return std::nullopt;
    }
    std::vector<SourceFile> files;
    for (const std::string& name : listed.names) {
        if (!BelongsInBackup(name)) continue;
        const std::string path = InFolder(folder, name);
        PlainFile file = ReadPlainFile(path, kMostBackupFileBytes);
        struct stat st {};
        if (!file.read || ::stat(path.c_str(), &st) != 0) {
            Refuse(io, path, (file.read ? SystemReason(errno) : file.problem) + ": no backup made");
            return std::nullopt;
        }
        files.push_back({name, std::move(file.bytes), st.st_mtim});
    }
    return files;
}

// Removes a backup that was not finished.
struct Unfinished {
    std::string path;
    ~Unfinished() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

std::string WriteFolder(const std::string& made, const std::vector<SourceFile>& files, const std::string& manifest) {
    std::string temporary = fs::path(made).parent_path() / ("." + fs::path(made).filename().string() + "-XXXXXX");
    if (!::mkdtemp(temporary.data())) return "cannot make a folder: " + SystemReason(errno);
    Unfinished unfinished{temporary};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const SourceFile& file : files) {
        const std::string problem = WriteWholeFile(temporary + "/" + file.name, file.bytes, file.modified);
        if (!problem.empty()) return file.name + ": " + problem;
    }
    if (std::string problem = WriteWholeFile(temporary + "/" + std::string(kManifestName), manifest, now);
        !problem.empty())
        return problem;
    if (::chmod(temporary.c_str(), 0777 & ~Umask()) != 0 || ::rename(temporary.c_str(), made.c_str()) != 0)
        return "cannot put it in place: " + SystemReason(errno);
    unfinished.path.clear();
    return SyncFolder(fs::path(made).parent_path().string());
}

la_ssize_t Append(archive*, void* bytes, const void* buffer, size_t length) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

std::string WriteTar(const std::string& made, const std::string& top, std::vector<SourceFile> files,
                     const std::string& manifest) {
    struct ArchiveFree {
        void operator()(archive* a) const { archive_write_free(a); }
    };
    struct EntryFree {
        void operator()(archive_entry* e) const { archive_entry_free(e); }
    };
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    files.push_back({std::string(kManifestName), manifest, now});
    std::string bytes;  // the archive, made in memory (the log is small), then written whole
    std::unique_ptr<archive, ArchiveFree> tar(archive_write_new());
    if (archive_write_set_format_pax_restricted(tar.get()) != ARCHIVE_OK ||
        archive_write_open(tar.get(), &bytes, nullptr, Append, nullptr) != ARCHIVE_OK)
        return archive_error_string(tar.get());
    for (const SourceFile& file : files) {
        std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), (top + "/" + file.name).c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(file.bytes.size()));
        archive_entry_set_mtime(entry.get(), file.modified.tv_sec, file.modified.tv_nsec);
        if (archive_write_header(tar.get(), entry.get()) != ARCHIVE_OK ||
            archive_write_data(tar.get(), file.bytes.data(), file.bytes.size()) !=
                static_cast<la_ssize_t>(file.bytes.size()))
            return archive_error_string(tar.get());
    }
    if (archive_write_close(tar.get()) != ARCHIVE_OK) return archive_error_string(tar.get());
    return WriteWholeFile(made, bytes, now);
}

int RunBackup(const BackupOptions& options, const Streams& io) {
    const std::optional<std::vector<SourceFile>> files = LogFiles(options.folder, io);
    if (!files) return kRefused;
    if (files->empty())
        return Refuse(io, options.folder, "no month file, NIMB.CFG or forecast journal: nothing to back up");

    std::error_code error;
    fs::create_directories(options.destination, error);
    if (KindOf(options.destination) != PathKind::Folder)
        return Refuse(io, options.destination, error ? error.message() : "is not a folder");
    // A dated name that is not taken yet: nimbrel-2026-06-01, then nimbrel-2026-06-01.2 and on. The manifest has the
    // same date, also when the backup is made at midnight.
    const std::string today = values::IsoDate(sun::Today());
    const std::string base = "nimbrel-" + today;
    const std::string suffix = options.tar ? ".tar" : "";
    std::string top = base;
    for (int n = 2; KindOf(InFolder(options.destination, top + suffix)) != PathKind::Missing; ++n)
        top = base + "." + std::to_string(n);
    const std::string made = (fs::path(options.destination) / (top + suffix)).string();

    Manifest manifest{today, {}};
    uint64_t total = 0;
    for (const SourceFile& file : *files) {
        manifest.files.push_back({file.name, file.bytes.size(), Sha256(file.bytes)});
        total += file.bytes.size();
    }
    const std::string text = ManifestText(manifest);
    const std::string problem = options.tar ? WriteTar(made, top, *files, text) : WriteFolder(made, *files, text);
    if (!problem.empty()) return Refuse(io, made, problem + ": no backup made");
    io.out << Printable(made) << ": " << files->size() << (files->size() == 1 ? " file, " : " files, ") << total
           << " bytes, with their checksums in " << kManifestName << "\n";
    return kSuccess;
}

}  // namespace

void AddBackupCommand(CLI::App& app) {
    auto options = std::make_shared<BackupOptions>();
    CLI::App* sub = app.add_subcommand("backup", "The weather log's files copied into a dated folder or tar archive");
    sub->footer(
        "Copies every month file, NIMB.CFG and the forecast journal (NIMBFCST.LOG or\n"
        "NIMBFCST.OFF) of the folder into DEST/nimbrel-YYYY-MM-DD (or .2, .3 ... when that\n"
        "is taken), with MANIFEST.json giving each file's size and SHA-256. The backup\n"
        "appears whole or not at all. nimbrel-data restore puts it back.\n");
    sub->add_option("destination", options->destination, "The folder to make the backup in (made when missing)")
        ->type_name("DEST")
        ->required();
    sub->add_flag("--tar", options->tar, "A tar archive DEST/nimbrel-YYYY-MM-DD.tar instead of a folder");
    AddFolderOption(*sub, options->folder);
    SetAction(*sub, [options](const Streams& io) { return RunBackup(*options, io); });
}

}  // namespace nimbrel::companion
