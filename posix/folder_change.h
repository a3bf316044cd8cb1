#pragma once
// A change of several files of one folder made as one: after it (or after the next run in the folder, when it was
// interrupted) the folder holds every new file or none of them, never some.
//
// Every new file is first staged in the folder's hidden ".nimbrel-change" (on the same file system), written
// whole. Commit syncs the staged files together (all written first, then synced; more than a few with one syncfs of
// their file system: one flush of the disk for the set, not one a file), writes and syncs the record of the change
// beside them (".nimbrel-change/record": what made it, each staged file and its target), and only then renames each
// staged file over its target. Until the record is complete the folder itself is untouched. A name that is a symbolic link keeps it: the file it leads to is
// replaced, staged beside that file.
//
// The folder is locked (flock on the folder itself, never waited for) while a change is made or finished, so that
// changes of one folder are made one at a time. A change interrupted at any point (a kill, a crash, a full disk) is
// found by FinishInterruptedChange, which both programs call before they read the folder: with its record complete
// it is finished (the rest of the staged files renamed into place), without it undone (the staged files removed).
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "posix/descriptor.h"
#include "posix/status.h"
#include "posix/whole_file.h"

namespace nimbrel::posix {

inline constexpr std::string_view kStagingName = ".nimbrel-change";

enum class Settled {
    Nothing,   // no change was left interrupted
    Finished,  // its record was complete: the staged files are in place now
    Undone,    // its record was not complete: the staged files are gone, the folder is as before it
    Busy,      // a change is being made in the folder by another run now: left to it
};

struct Settling {
    Settled how = Settled::Nothing;
    std::string what = "change";  // the work that was interrupted, as its record names it: "restore", "import",
                                  // "backup"; "change" until it is read
    size_t files = 0;  // Finished: the files put in place now
    Status status;     // when it could not be finished or undone (a read-only disk): what failed; it stays for later
};

// Finishes or undoes a change of `folder` that was interrupted; costs one look at the folder when there is none.
Settling FinishInterruptedChange(const std::string& folder);

// How a settling is told: "an interrupted restore was finished: 3 files put in place", "an interrupted import was
// undone: the folder is as it was before it"; empty for Nothing and Busy.
std::string Describe(const Settling& settling);

class FolderChange {
public:
    // Begins a change of `folder` by `what` ("restore"): takes the folder's lock, finishes or undoes a change left
    // interrupted there (Interrupted() says which), and makes the staging folder. Begun() says why it could not
    // begin ("cannot change the folder: another change of it is under way ...", err EWOULDBLOCK).
    FolderChange(std::string folder, std::string what);
    // A change not committed is undone: nothing of it stays.
    ~FolderChange();
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

    const Status& Begun() const { return begun_; }
    const Settling& Interrupted() const { return interrupted_; }

    // Stages the new content of `name`: `write` writes it whole into the descriptor it is given (posix::WriteAll)
    // and says how that went. `name` is a plain name of the folder, or "FOLDER/NAME" in a folder staged by
    // StageFolder. The file gets `how`'s mode and time, or those of the file it replaces (0666 less the umask when
    // there is none).
    Status Stage(const std::string& name, const NewFile& how, const std::function<Status(int fd)>& write);
    Status Stage(const std::string& name, std::string_view bytes, const NewFile& how = {});
    // Stages every file of `files` as Stage would each in turn; more than a few are written on several threads at
    // once, into four parts (folders) of the staging folder, as the file system makes one new name at a time in a
    // folder, the disk started on each as soon as it is written. The status is that of the first that failed.
    struct FileToStage {
        std::string name;
        std::string_view bytes;
        NewFile how;
    };
    Status StageFiles(const std::vector<FileToStage>& files);
    // Stages a new folder `name` (mode 0777 less the umask), to be filled with Stage("name/FILE", ...).
    Status StageFolder(const std::string& name);

    // Syncs the staged files, records the change and puts every staged file in its place. When it fails before the
    // record is complete the change is undone; after, the files not yet in place stay staged with the record, and
    // the next run in the folder finishes the change (the status says which file could not be put in place).
    Status Commit();
    // Whether the change is recorded whole: after a Commit that failed, the next run finishes it.
    bool Recorded() const { return committed_; }

private:
    struct Staged {
        std::string staged;  // its path
        std::string target;  // the path it is renamed to
        bool folder = false;
        bool top = true;  // renamed at Commit; false: a file inside a staged folder
    };

    // Where the file `name` is staged and its mode, or why it cannot be: the part of staging done one file at a time.
    // `part`: the folder of the staging folder it is staged in ("" for the staging folder itself).
    Status Place(const std::string& name, const NewFile& how, std::string_view part, Staged& staged, mode_t& mode);
    // Makes the staged file and fills it with `write`; `early`: the disk is started on it once it is written.
    Status Write(const std::string& name, const Staged& staged, mode_t mode, const NewFile& how,
                 const std::function<Status(int fd)>& write, bool early);
    Status Fail(Status status);
    std::string StagingPath(std::string_view name = {}) const;
    Status NoteOutside(const std::string& path);

    std::string folder_;
    std::string what_;
    mode_t umask_;
    Descriptor lock_;  // the folder, locked
    Status begun_;
    Settling interrupted_;
    std::vector<Staged> staged_;
    std::vector<std::string> outside_;  // folders of files staged beside a link's file
    bool staging_ = false;              // the staging folder was made
    bool committed_ = false;            // the record is complete: the change is only ever finished
};

}  // namespace nimbrel::posix
