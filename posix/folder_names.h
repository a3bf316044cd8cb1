#pragma once
// The names of a folder's entries, and a file of a folder found as the program's 8.3 files are found: without
// regard to letter case. Through the fault seam.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::posix {

struct FolderNames {
    std::vector<std::string> names;  // in byte order, "." and ".." left out
    int err = 0;                     // the folder could not be read: no names
};
// The names of the entries of `folder`; nothing is opened or looked at.
FolderNames SortedNames(const std::string& folder);

// Whether two names are the same when the letters a to z are taken in either case (the code page's other letters
// have no case).
bool SameIgnoringCase(std::string_view a, std::string_view b);

struct FoundName {
    std::optional<std::string> name;
    int err = 0;  // the folder could not be listed
};
// The name `name` has in `folder` when letter case is ignored: `name` itself when it exists so, else the first entry
// in byte order that is no folder and differs from it only in case; nothing when there is none.
FoundName FindIgnoringCase(const std::string& folder, std::string_view name);

// A folder's names listed once for many lookups without regard to letter case, as FindIgnoringCase finds each.
class CaseBlindNames {
public:
    explicit CaseBlindNames(const std::string& folder);
    int Err() const { return err_; }  // the folder could not be listed: nothing is found
    std::optional<std::string> Find(std::string_view name) const;

private:
    std::string folder_;
    std::vector<std::string> names_;  // in byte order
    int err_ = 0;
};

// `name` in `folder`: the name alone for the current folder (".").
std::string InFolder(const std::string& folder, std::string_view name);

}  // namespace nimbrel::posix
