#include "app/init_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "console/printable.h"
#include "location/location_file.h"

namespace nimbrel::app {

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The name the location file has in `folder` in any letter case, or an empty one.
std::string LocationFileIn(const fs::path& folder, std::error_code& error) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (Upper(name) == location::kFileName) return name;
    }
    return {};
}

// The starter file written whole as `target`: a temporary file beside it, synced, then linked to the name, which
// fails when the name has come meanwhile. Where the file system has no links, it is renamed into place instead.
// What went wrong, or an empty string.
std::string WriteStarter(const fs::path& folder, const fs::path& target) {
    std::string temporary = (folder / ".NIMB.CFG.XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return std::string("cannot write in the folder: ") + std::strerror(errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::string_view bytes = location::kStarterFile;
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::link(temporary.c_str(), target.c_str()) != 0) {
        err = errno;
        ok = (err == EPERM || err == EOPNOTSUPP) && ::rename(temporary.c_str(), target.c_str()) == 0;
        if (!ok && err != EEXIST) err = errno;
    }
    ::unlink(temporary.c_str());
    if (!ok)
        return err == EEXIST ? "it has a NIMB.CFG already: left as it is"
                             : "cannot write NIMB.CFG: " + std::string(std::strerror(err));
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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
    const std::string existing = LocationFileIn(folder, error);
    if (error) return {false, "cannot read the folder " + shown + ": " + error.message()};
    if (!existing.empty()) return {false, shown + " has " + console::Printable(existing) + " already: left as it is"};
    if (const std::string problem = WriteStarter(folder, folder / std::string(location::kFileName)); !problem.empty())
        return {false, shown + ": " + problem};
    return {true, "Wrote the starter NIMB.CFG in " + shown + ": the first forecast asks for your city and state."};
}

}  // namespace nimbrel::app
