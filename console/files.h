#pragma once
// Files of the working directory, opened by number as the program's numbered files, and the files delivered with
// the program, read from the working directory or else from the folder they were installed in.
//
// Opening a number that is open raises code 55; using a number that is not open raises 52; every system error
// becomes its failure code in one place (CodeForErrno). A failing call raises through the sink in force and, when
// the sink lets it go on, returns an empty result. Names are plain names in the working directory;
// a name holding a "/" is refused as a bad file name (64). Only plain files are opened (a symbolic link to one is
// that file); a pipe, a device or a folder in a file's place is refused with code 75, without waiting at its open.
// A Record file is locked while it is open (flock, never waiting): another program opening it gets code 75.
//
// Fault seam: every system call here is made through posix::SystemCall (posix/system_call.h), which
// posix::FailSystemCall arms.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"

namespace nimbrel::console {

enum class FileMode {
    Input,   // sequential reading; missing file is code 53
    Append,  // sequential writing at the end; created when missing
    Record,  // reading and writing at any offset; created empty when missing
};

struct DirEntry {
    std::string name;
    bool directory = false;
};

class Files {
public:
    // `beforeSync`, when given, runs before every write that is synced to the disk (which may take a while).
    // `installed`, when given, is the folder the files delivered with the program were installed in.
    Files(FailureSink& sink, std::filesystem::path dir, std::function<void()> beforeSync = {},
          std::filesystem::path installed = {});
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    // True when `name` exists in the working directory (no failure is raised).
    bool Exists(std::string_view name) const;

    // The name `name` has in the working directory when letter case is ignored, as on the 8.3 file system
    // (posix::FindIgnoringCase): `name` itself when it exists so, else the first entry in byte order that is no
    // folder and differs from it only in case; nothing when there is none. A folder that cannot be listed raises its
    // code.
    std::optional<std::string> FindIgnoringCase(std::string_view name,
                                                std::source_location where = std::source_location::current());

    void Open(int number, std::string_view name, FileMode mode,
              std::source_location where = std::source_location::current());
    // Opens for reading a file delivered with the program (a fact file): the working directory's copy, whatever the
    // case of its name (FindIgnoringCase), else the installed one of that name; with neither there, the open fails
    // as Open's does (53).
    void OpenDelivered(int number, std::string_view name, std::source_location where = std::source_location::current());
    bool IsOpen(int number) const;
    void Close(int number);  // a number that is not open is left alone
    void CloseAll();

    // Sequential input.
    bool AtEnd(int number, std::source_location where = std::source_location::current());
    // The next byte; code 62 past the end.
    char ReadChar(int number, std::source_location where = std::source_location::current());
    // The next byte without taking it; nothing at the end.
    std::optional<char> PeekChar(int number, std::source_location where = std::source_location::current());
    // The next line without its line end (CR LF, LF or CR); code 62 past the end.
    std::string ReadLine(int number, std::source_location where = std::source_location::current());
    // The rest of the file, taken whole; empty at the end.
    std::string ReadRest(int number, std::source_location where = std::source_location::current());

    // Sequential output (Append): the bytes are written whole, or, when the disk refuses part of them, not at all.
    void WriteText(int number, std::string_view bytes, std::source_location where = std::source_location::current());

    // Record access.
    int64_t Length(int number, std::source_location where = std::source_location::current());
    // Up to `count` bytes from `offset`; fewer at the end of the file.
    std::string ReadAt(int number, int64_t offset, size_t count,
                       std::source_location where = std::source_location::current());
    // One write of all the bytes at `offset`, then synced to the disk.
    void WriteAt(int number, int64_t offset, std::string_view bytes,
                 std::source_location where = std::source_location::current());

    // The entries of the working directory in the order the file system gives them ("." and ".." left out).
    std::vector<DirEntry> List(std::source_location where = std::source_location::current());
    // Free bytes on the file system holding the working directory.
    uint64_t FreeBytes(std::source_location where = std::source_location::current());

private:
    struct OpenFile;
    OpenFile* Get(int number, const std::source_location& where);
    // Open, for a path already checked.
    void OpenPath(int number, const std::filesystem::path& path, FileMode mode, const std::source_location& where);

    FailureSink& sink_;
    std::filesystem::path dir_;
    std::function<void()> beforeSync_;
    std::filesystem::path installed_;
    std::map<int, std::unique_ptr<OpenFile>> open_;
};

// Closes a numbered file when it goes out of scope, also when a failure abandons the function that opened it.
class ClosedOnExit {
public:
    ClosedOnExit(Files& files, int number) : files_(files), number_(number) {}
    ~ClosedOnExit() { files_.Close(number_); }
    ClosedOnExit(const ClosedOnExit&) = delete;
    ClosedOnExit& operator=(const ClosedOnExit&) = delete;

private:
    Files& files_;
    int number_;
};

}  // namespace nimbrel::console
