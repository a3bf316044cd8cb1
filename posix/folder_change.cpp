#include "posix/folder_change.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "posix/folder_names.h"
#include "posix/plain_file.h"
#include "posix/system_call.h"
#include "posix/whole_files.h"
#include "posix/write_all.h"

namespace nimbrel::posix {

namespace {

// The record: a first line that says what it is, what made the change, a line for each staged file and its target,
// and a last line that says it is whole.
//
//     nimbrel folder change
//     what restore
//     put 0<TAB>NIM-1992.JAN
//     put /home/ann/elsewhere/.NIM-1992.FEB.nimbrel-change<TAB>/home/ann/elsewhere/NIM-1992.FEB
//     put part2/6<TAB>NIM-1992.MAR
//     end
//
// A staged file's path is a name in the staging folder, a name in one of its parts (folders of it that a set of
// many files is staged in, "part0" to "part3", so that the file system makes new names in several folders at once)
// or an absolute path; a target a name in the folder or an absolute path. '%', a tab and a line end in them are
// written %25, %09 and %0A. A staging folder without parts (as changes were staged before there were any) is
// settled as one with them.
constexpr std::string_view kFirstLine = "nimbrel folder change";
constexpr std::string_view kRecordName = "record";
constexpr std::string_view kOutsideName = "outside";  // the files staged beside a link's file, one a line
constexpr std::string_view kWhatName = "what";        // what makes the change, for the undo's message
constexpr size_t kLargestRecord = 16 << 20;
constexpr std::string_view kPartName = "part";  // "part0": a folder of the staging folder that files are staged in
// A set of many files is staged into this many parts, on this many threads a part: the file system makes one new
// name at a time in a folder, so that more threads than a few in one folder only wait for one another there.
constexpr size_t kParts = 4;
constexpr size_t kThreadsAPart = 2;

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%') out += "%25";
        else if (c == '\t') out += "%09";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view code = text.substr(i, 3);
        const char c = code == "%25" ? '%' : code == "%09" ? '\t' : code == "%0A" ? '\n' : '\0';
        if (c == '\0') {
            out += text[i];
        } else {
            out += c;
            i += 2;
        }
    }
    return out;
}

// `path` relative to `base` when it is in it; as it is otherwise.
std::string Relative(const std::string& base, const std::string& path) {
    if (base == ".") return path;
    const std::string prefix = base.back() == '/' ? base : base + "/";
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A name of a folder's own entry, not the staging folder's.
bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name != kStagingName &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Removes the file or folder at `path` and all it holds; a missing one is no failure.
Status RemoveTree(const std::string& path) {
    struct stat st {};
    if (SystemCall([&] { return ::lstat(path.c_str(), &st); }) != 0)
        return errno == ENOENT ? Status{} : Failed("cannot remove " + path);
    if (S_ISDIR(st.st_mode)) {
        const FolderNames inside = SortedNames(path);
        if (inside.err != 0) return Failed("cannot remove " + path, inside.err);
        for (const std::string& name : inside.names)
            if (Status removed = RemoveTree(path + "/" + name); !removed.Ok()) return removed;
        if (SystemCall([&] { return ::rmdir(path.c_str()); }) != 0 && errno != ENOENT)
            return Failed("cannot remove " + path);
        return {};
    }
    if (SystemCall([&] { return ::unlink(path.c_str()); }) != 0 && errno != ENOENT)
        return Failed("cannot remove " + path);
    return {};
}

// The folder's lock: held when `fd` is valid; `busy` when another run holds it.
struct FolderLock {
    Descriptor fd;
    bool busy = false;
    Status status;
};

FolderLock LockFolder(const std::string& folder) {
    FolderLock lock;
    lock.fd = Open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (!lock.fd.Valid()) {
        lock.status = Failed("cannot open the folder");
        return lock;
    }
    if (SystemCall([&] { return ::flock(lock.fd.Get(), LOCK_EX | LOCK_NB); }) != 0) {
        lock.busy = errno == EWOULDBLOCK;
        lock.status = Failed("cannot lock the folder");
        lock.fd.Close();
    }
    return lock;
}

struct Record {
    bool whole = false;  // the change is recorded whole: it is to be finished
    std::string what;
    std::vector<std::pair<std::string, std::string>> puts;  // staged, target
};

std::string Join(const std::string& base, const std::string& path) {
    return !path.empty() && path.front() == '/' ? path : InFolder(base, path);
}

Record ParseRecord(std::string_view text) {
    Record record;
    const std::vector<std::string_view> lines = Lines(text);
    if (lines.size() < 3 || lines.front() != kFirstLine || lines.back() != "end") return record;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.starts_with("what ")) {
            record.what = Unescaped(line.substr(5));
        } else if (line.starts_with("put ")) {
            const size_t tab = line.find('\t');
            if (tab == std::string_view::npos) return {};
            record.puts.emplace_back(Unescaped(line.substr(4, tab - 4)), Unescaped(line.substr(tab + 1)));
        } else {
            return {};
        }
    }
    record.whole = true;
    return record;
}

// The record of the change staged in `staging`: none when it is missing; `err` when it cannot be read (and so
// neither finished nor undone).
Record ReadRecord(const std::string& staging, int& err) {
    const FileRead read = ReadPlainFile(staging + "/" + std::string(kRecordName), kLargestRecord);
    err = read.kind == Kind::Missing ? 0 : read.err;
    return read.Read() ? ParseRecord(read.bytes) : Record{};
}

// The files staged beside a link's file; `err` when the list cannot be read.
std::vector<std::string> OutsideFiles(const std::string& staging, int& err) {
    std::vector<std::string> files;
    const FileRead read = ReadPlainFile(staging + "/" + std::string(kOutsideName), kLargestRecord);
    err = read.kind == Kind::Missing ? 0 : read.err;
    for (std::string_view line : Lines(read.bytes))
        if (!line.empty()) files.push_back(Unescaped(line));
    return files;
}

// The path a file is staged at beside `target`, a file outside the folder that one of its links leads to.
std::string StagedBeside(const std::string& target) {
    const size_t cut = target.find_last_of('/');
    return target.substr(0, cut + 1) + "." + target.substr(cut + 1) + std::string(kStagingName);
}

// Whether `staged`, a staged file's path as a record gives it, is in the staging folder `staging`: a name in it, or
// a name in a folder of its own in it (a part; a link there is not followed). A part that is gone passes: it goes
// only once its files are in place, and a file that is not there is passed over.
bool InStaging(const std::string& staging, const std::string& staged) {
    const size_t slash = staged.find('/');
    if (slash == std::string::npos) return PlainName(staged);
    const std::string part = staged.substr(0, slash);
    if (!PlainName(part) || !PlainName(std::string_view(staged).substr(slash + 1))) return false;
    struct stat st {};
    if (SystemCall([&] { return ::lstat(InFolder(staging, part).c_str(), &st); }) != 0) return errno == ENOENT;
    return S_ISDIR(st.st_mode);
}

// The files outside `folder` that its links lead to: the only ones outside it a change may replace, and files
// staged beside them the only ones outside it an undo may remove. A record is read as outside input: one crafted
// to lead elsewhere (a folder unpacked from someone else's archive) moves or removes nothing there.
class Reach {
public:
    explicit Reach(std::string folder) : folder_(std::move(folder)) {}

    bool MayPut(const std::string& staged, const std::string& target) {
        if (target.find('/') == std::string::npos)
            return PlainName(target) && InStaging(InFolder(folder_, kStagingName), staged);
        return Linked().count(target) > 0 && staged == StagedBeside(target);
    }
    bool MayRemove(const std::string& outside) {
        for (const std::string& target : Linked())
            if (outside == StagedBeside(target)) return true;
        return false;
    }

private:
    const std::set<std::string>& Linked() {
        if (linked_) return *linked_;
        linked_.emplace();
        for (const std::string& name : SortedNames(folder_).names) {
            struct stat st {};
            const std::string path = InFolder(folder_, name);
            if (SystemCall([&] { return ::lstat(path.c_str(), &st); }) != 0 || !S_ISLNK(st.st_mode)) continue;
            if (const std::optional<std::string> real = RealPath(path); real && real->front() == '/')
                linked_->insert(*real);
        }
        return *linked_;
    }

    std::string folder_;
    std::optional<std::set<std::string>> linked_;
};

// Puts each staged file of a whole record in its place; one already there (no longer staged) is passed over.
Status Finish(const std::string& folder, const std::string& staging, const Record& record, size_t& put) {
    std::vector<std::string> folders{folder};
    for (const auto& [staged, target] : record.puts) {
        const std::string from = Join(staging, staged);
        const std::string to = Join(folder, target);
        if (SystemCall([&] { return ::rename(from.c_str(), to.c_str()); }) != 0) {
            // Not staged any more: put in place by the run that was interrupted.
            if (errno == ENOENT && PresenceOf(from) == Presence::Missing) continue;
            // A new folder whose name another has taken since cannot go in; it is dropped, not waited for.
            if (errno != EEXIST && errno != ENOTEMPTY) return Failed("cannot put " + target + " in place");
            if (Status dropped = RemoveTree(from); !dropped.Ok()) return dropped;
            continue;
        }
        ++put;
        if (target.front() == '/') folders.push_back(FolderOf(to));
    }
    for (const std::string& synced : folders)
        if (Status status = SyncFolder(synced); !status.Ok()) return status;
    return {};
}

// Removes the staging folder and the files staged outside it. Undoing, the record goes first, so that nothing is
// finished from a record whose files are partly gone; finishing, it goes last, so that a change whose files are in
// place is never called undone.
Status RemoveStaging(const std::string& folder, const std::string& staging, bool finished) {
    const std::string record = staging + "/" + std::string(kRecordName);
    auto removeRecord = [&] {
        return SystemCall([&] { return ::unlink(record.c_str()); }) == 0 || errno == ENOENT
                   ? Status{}
                   : Failed("cannot remove " + record);
    };
    if (!finished)
        if (Status removed = removeRecord(); !removed.Ok()) return removed;
    int unread = 0;
    Reach reach(folder);
    for (const std::string& outside : OutsideFiles(staging, unread))
        if (reach.MayRemove(outside))
            if (Status removed = RemoveTree(outside); !removed.Ok()) return removed;
    if (unread != 0) return Failed("cannot remove " + staging, unread);
    const FolderNames inside = SortedNames(staging);
    if (inside.err != 0) return Failed("cannot remove " + staging, inside.err);
    for (const std::string& name : inside.names)
        if (name != kRecordName)
            if (Status removed = RemoveTree(staging + "/" + name); !removed.Ok()) return removed;
    if (Status removed = removeRecord(); !removed.Ok()) return removed;
    if (Status removed = RemoveTree(staging); !removed.Ok()) return removed;
    return SyncFolder(folder);
}

// Whether the staging folder holds a staged file or folder (not only what a change notes as it begins).
bool HoldsStaged(const std::string& staging) {
    const FolderNames inside = SortedNames(staging);
    for (const std::string& name : inside.names)
        if (name != kWhatName && name != kOutsideName) return true;
    int unread = 0;
    return inside.err != 0 || !OutsideFiles(staging, unread).empty() || unread != 0;
}

// Finishes or undoes the change staged in `folder`, whose lock is held.
Settling Settle(const std::string& folder) {
    Settling settling;
    const std::string staging = InFolder(folder, kStagingName);
    struct stat st {};
    if (SystemCall([&] { return ::lstat(staging.c_str(), &st); }) != 0) {
        if (errno != ENOENT) settling.status = Failed("cannot look at " + staging);
        return settling;
    }
    // Only a folder of its own is settled, never what a link leads to.
    if (!S_ISDIR(st.st_mode)) {
        settling.status = Refused("cannot settle the folder", staging + " is not a folder a change made: move it away");
        return settling;
    }
    int unread = 0;
    Record record = ReadRecord(staging, unread);
    if (unread != 0) {
        settling.status = Failed("cannot read the record of the change", unread);
        return settling;
    }
    Reach reach(folder);
    for (const auto& [staged, target] : record.puts)
        if (!reach.MayPut(staged, target)) record.whole = false;  // it leads elsewhere: only undone
    std::string what = record.whole ? record.what : ReadPlainFile(staging + "/" + std::string(kWhatName), 256).bytes;
    if (!what.empty()) settling.what = std::move(what);
    settling.how = record.whole ? Settled::Finished : HoldsStaged(staging) ? Settled::Undone : Settled::Nothing;
    if (record.whole) settling.status = Finish(folder, staging, record, settling.files);
    if (settling.status.Ok()) settling.status = RemoveStaging(folder, staging, record.whole);
    return settling;
}

}  // namespace

Settling FinishInterruptedChange(const std::string& folder) {
    Settling settling;
    const Presence presence = PresenceOf(InFolder(folder, kStagingName));
    if (presence == Presence::Unknown) settling.status = Failed("cannot look at the folder");
    if (presence != Presence::There) return settling;
    FolderLock lock = LockFolder(folder);
    if (lock.busy) settling.how = Settled::Busy;
    else if (!lock.fd.Valid()) settling.status = lock.status;
    else return Settle(folder);
    return settling;
}

std::string Describe(const Settling& settling) {
    const std::string interrupted = "an interrupted " + settling.what + " was ";
    switch (settling.how) {
        case Settled::Finished:
            return interrupted + "finished: " + std::to_string(settling.files) +
                   (settling.files == 1 ? " file" : " files") + " put in place";
        case Settled::Undone: return interrupted + "undone: the folder is as it was before it";
        case Settled::Nothing:
        case Settled::Busy: break;
    }
    return {};
}

FolderChange::FolderChange(std::string folder, std::string what)
    : folder_(folder.empty() ? "." : std::move(folder)), what_(std::move(what)), umask_(Umask()) {
    FolderLock lock = LockFolder(folder_);
    if (lock.busy) {
        begun_ = Refused("cannot change the folder", "another change of it is under way (a restore or an import)");
        begun_.err = EWOULDBLOCK;
        return;
    }
    if (!lock.fd.Valid()) {
        begun_ = lock.status;
        return;
    }
    lock_ = std::move(lock.fd);
    interrupted_ = Settle(folder_);
    if (!interrupted_.status.Ok()) {
        begun_ = interrupted_.status;
        return;
    }
    if (SystemCall([&] { return ::mkdir(StagingPath().c_str(), 0700); }) != 0) {
        begun_ = Failed("cannot make " + StagingPath());
        return;
    }
    staging_ = true;
    Descriptor noted = Open(StagingPath(kWhatName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!noted.Valid()) begun_ = Failed("cannot make " + StagingPath());
    else if (const int err = WriteAll(noted.Get(), Escaped(what_)))
        begun_ = Failed("cannot make " + StagingPath(), err);
}

FolderChange::~FolderChange() {
    if (staging_ && !committed_) static_cast<void>(RemoveStaging(folder_, StagingPath(), false));  // or the next run
}

std::string FolderChange::StagingPath(std::string_view name) const {
    const std::string staging = InFolder(folder_, kStagingName);
    return name.empty() ? staging : staging + "/" + std::string(name);
}

Status FolderChange::Fail(Status status) {
    if (begun_.Ok()) begun_ = status;  // nothing more is staged
    return status;
}

Status FolderChange::NoteOutside(const std::string& path) {
    // Noted, and the note on the disk, before the file is made: an undo finds it however the run ends.
    Descriptor list = Open(StagingPath(kOutsideName).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (!list.Valid()) return Failed("cannot stage beside " + path);
    if (const int err = WriteAll(list.Get(), Escaped(path) + "\n")) return Failed("cannot stage beside " + path, err);
    if (SystemCall([&] { return ::fsync(list.Get()); }) != 0) return Failed("cannot stage beside " + path);
    return {};
}

Status FolderChange::Place(const std::string& name, const NewFile& how, std::string_view part, Staged& staged,
                           mode_t& mode) {
    const size_t slash = name.find('/');
    const bool plain = slash == std::string::npos ? PlainName(name)
                                                  : PlainName(std::string_view(name).substr(0, slash)) &&
                                                        PlainName(std::string_view(name).substr(slash + 1));
    if (!plain) return Failed("cannot stage " + name, EINVAL);
    const std::string top = name.substr(0, slash);
    const Staged* inside = nullptr;
    if (slash != std::string::npos) {
        for (const Staged& s : staged_)
            if (s.folder && s.target == InFolder(folder_, top)) inside = &s;
        if (!inside) return Failed("cannot stage " + name, EINVAL);
    }
    staged.top = !inside;
    struct stat there {};
    bool replaces = false;  // `there` is the file it replaces
    if (inside) {
        staged.staged = inside->staged + name.substr(slash);
        staged.target = staged.staged;
    } else {
        staged.target = InFolder(folder_, name);
        const std::string number = std::to_string(staged_.size());
        staged.staged = StagingPath(part.empty() ? number : std::string(part) + "/" + number);
        replaces = SystemCall([&] { return ::lstat(staged.target.c_str(), &there); }) == 0;
        if (!replaces && errno != ENOENT) return Fail(Failed("cannot look at " + name));
        // A link stays a link: the file it leads to is replaced, from a file staged beside it.
        if (replaces && S_ISLNK(there.st_mode)) {
            const std::optional<std::string> real = RealPath(staged.target);
            if (!real) return Fail(Failed("cannot find the file " + name + " leads to"));
            if (*real != staged.target) {
                staged.target = *real;
                staged.staged = StagedBeside(*real);
                if (Status noted = NoteOutside(staged.staged); !noted.Ok()) return Fail(noted);
                outside_.push_back(FolderOf(staged.staged));
            }
            replaces = SystemCall([&] { return ::stat(staged.target.c_str(), &there); }) == 0;
            if (!replaces && errno != ENOENT) return Fail(Failed("cannot look at " + name));
        }
    }
    mode = how.mode ? *how.mode : replaces ? (there.st_mode & 07777) : (0666 & ~umask_);
    return {};
}

Status FolderChange::Write(const std::string& name, const Staged& staged, mode_t mode, const NewFile& how,
                           const std::function<Status(int fd)>& write, bool early) {
    Descriptor fd = Open(staged.staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (!fd.Valid()) return Failed("cannot stage " + name);
    if (Status written = write(fd.Get()); !written.Ok()) return written;
    // The umask has taken bits of the mode wanted (the mode of the file replaced, or one given).
    if ((mode & umask_) != 0 && SystemCall([&] { return ::fchmod(fd.Get(), mode); }) != 0)
        return Failed("cannot stage " + name);
    if (how.modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *how.modified};
        if (SystemCall([&] { return ::futimens(fd.Get(), times); }) != 0) return Failed("cannot stage " + name);
    }
    if (early) StartWriteback(fd.Get());
    if (const int err = fd.Close()) return Failed("cannot stage " + name, err);
    return {};
}

Status FolderChange::Stage(const std::string& name, const NewFile& how, const std::function<Status(int fd)>& write) {
    if (!begun_.Ok()) return begun_;
    Staged staged;
    mode_t mode = 0;
    if (Status placed = Place(name, how, {}, staged, mode); !placed.Ok()) return placed;
    staged_.push_back(staged);
    return Fail(Write(name, staged, mode, how, write, false));
}

Status FolderChange::StageFiles(const std::vector<FileToStage>& files) {
    if (!begun_.Ok()) return begun_;
    // Many files are staged in parts, the file system making a new name in each at once.
    const bool many = files.size() > kMostSyncedOneByOne;
    std::vector<std::string> parts;
    for (size_t k = 0; many && k < kParts; ++k) parts.push_back(std::string(kPartName) + std::to_string(k));
    std::vector<mode_t> modes(files.size());
    const size_t first = staged_.size();
    for (size_t i = 0; i < files.size(); ++i) {
        Staged staged;
        const std::string_view part = many ? std::string_view(parts[i % kParts]) : std::string_view();
        if (Status placed = Place(files[i].name, files[i].how, part, staged, modes[i]); !placed.Ok()) {
            staged_.resize(first);  // none of the set is staged
            return placed;
        }
        staged_.push_back(staged);
    }
    for (const std::string& part : parts)
        if (SystemCall([&] { return ::mkdir(StagingPath(part).c_str(), 0700); }) != 0 && errno != EEXIST)
            return Fail(Failed("cannot make " + StagingPath(part)));
    const EachWritten each = WriteEach(
        files.size(),
        [&](size_t i) {
            const FileToStage& file = files[i];
            return Write(
                file.name, staged_[first + i], modes[i], file.how,
                [&](int fd) {
                    const int err = WriteAll(fd, file.bytes);
                    return err == 0 ? Status{} : Failed("cannot write " + file.name, err);
                },
                many);
        },
        kParts * kThreadsAPart);
    return Fail(each.status);
}

Status FolderChange::Stage(const std::string& name, std::string_view bytes, const NewFile& how) {
    return Stage(name, how, [&](int fd) {
        const int err = WriteAll(fd, bytes);
        return err == 0 ? Status{} : Failed("cannot write " + name, err);
    });
}

Status FolderChange::StageFolder(const std::string& name) {
    if (!begun_.Ok()) return begun_;
    if (!PlainName(name)) return Failed("cannot stage " + name, EINVAL);
    Staged staged{StagingPath(std::to_string(staged_.size())), InFolder(folder_, name), true, true};
    if (SystemCall([&] { return ::mkdir(staged.staged.c_str(), 0777); }) != 0)
        return Fail(Failed("cannot stage " + name));
    staged_.push_back(staged);
    return {};
}

Status FolderChange::Commit() {
    if (!begun_.Ok()) return begun_;
    // Every staged file written first, then synced together, so that the disk is flushed once for the set and not
    // once a file; a syncfs has synced the staging folder too.
    std::vector<std::string> paths;
    for (const Staged& s : staged_) paths.push_back(s.staged);
    if (Status synced = SyncTogether(paths); !synced.Ok())
        return Fail(Failed("cannot sync the files staged", synced.err));
    std::vector<std::string> folders;
    if (staged_.size() <= kMostSyncedOneByOne) folders.push_back(StagingPath());
    folders.insert(folders.end(), outside_.begin(), outside_.end());
    for (const std::string& folder : folders)
        if (Status synced = SyncFolder(folder); !synced.Ok()) return Fail(synced);

    std::string text = std::string(kFirstLine) + "\nwhat " + Escaped(what_) + "\n";
    const std::string staging = StagingPath();
    for (const Staged& s : staged_)
        if (s.top)
            text += "put " + Escaped(Relative(staging, s.staged)) + "\t" + Escaped(Relative(folder_, s.target)) + "\n";
    text += "end\n";
    const std::string partial = StagingPath("record.new");
    {
        Descriptor fd = Open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!fd.Valid()) return Fail(Failed("cannot record the change"));
        if (const int err = WriteAll(fd.Get(), text)) return Fail(Failed("cannot record the change", err));
        if (SystemCall([&] { return ::fsync(fd.Get()); }) != 0) return Fail(Failed("cannot record the change"));
    }
    const std::string record = StagingPath(kRecordName);
    if (SystemCall([&] { return ::rename(partial.c_str(), record.c_str()); }) != 0)
        return Fail(Failed("cannot record the change"));
    if (Status synced = SyncFolder(staging); !synced.Ok()) {
        // The record may not be on the disk: the change is undone, as the next run would undo it.
        ::unlink(record.c_str());
        return Fail(Failed("cannot record the change", synced.err));
    }
    committed_ = true;

    size_t put = 0;
    if (Status finished = Finish(folder_, staging, ParseRecord(text), put); !finished.Ok()) return finished;
    // Every file is in place and on the disk; what is left of the staging folder the next run removes.
    static_cast<void>(RemoveStaging(folder_, staging, true));
    return {};
}

}  // namespace nimbrel::posix
