#include "app/init_folder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "console/printable.h"
#include "location/records/location_file.h"
#include "posix/folder_names.h"
#include "posix/whole_file.h"

namespace nimbrel::app {

namespace {

namespace fs = std::filesystem;

// The starter file written whole as `target`, never over a file that is there or comes meanwhile. What went
// wrong, or an empty string.
std::string WriteStarter(const fs::path& target) {
    const posix::Status written =
        posix::WriteWholeFile(target, location::kStarterFile, {std::nullopt, std::nullopt, false});
    if (written.err == EEXIST) return "it has a NIMB.CFG already: left as it is";
    if (!written.Ok()) return "cannot write NIMB.CFG: " + std::string(std::strerror(written.err));
    return {};
}

}  // namespace

InitOutcome InitFolder(const fs::path& folder) {
    std::error_code error;
    fs::path named = fs::absolute(folder, error).lexically_normal();  // "/home/me/weather", as the user finds it
    if (error) named = folder;
    if (named.has_relative_path() && named.filename().empty()) named = named.parent_path();
    const std::string shown = console::Printable(named.string());
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        return {false, fs::exists(folder) && !fs::is_directory(folder)
                           ? "not a folder: " + shown
                           : "cannot make the folder " + shown + ": " + error.message()};
    }
    const posix::FoundName existing = posix::FindIgnoringCase(folder, location::kFileName);
    if (existing.err != 0)
        return {false, "cannot read the folder " + shown + ": " + std::string(std::strerror(existing.err))};
    if (existing.name) return {false, shown + " has " + console::Printable(*existing.name) + " already: left as it is"};
    if (const std::string problem = WriteStarter(folder / std::string(location::kFileName)); !problem.empty())
        return {false, shown + ": " + problem};
    return {true, "Wrote the starter NIMB.CFG in " + shown + ": the first forecast asks for your city and state."};
}

}  // namespace nimbrel::app
