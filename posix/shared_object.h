#pragma once
// Code loaded from a shared object while the program runs: the object named by its whole path (never searched
// for), every symbol of it bound at once and none of them offered to what is loaded after it (RTLD_NOW |
// RTLD_LOCAL), kept until the process ends. And the folder of the running executable, which says where such
// objects lie.
#include <string>

namespace nimbrel::posix {

struct SharedSymbol {
    void* address = nullptr;  // the symbol's, when it was found
    std::string problem;      // why not, in the loader's words (they name the file)
};
// The symbol `name` of the shared object at `path`, which must be absolute; the object is opened once, however
// often it is asked for.
SharedSymbol LoadSymbol(const std::string& path, const char* name);

// The folder that holds the running executable: the target of /proc/self/exe without its last name, every link
// followed. Empty, with errno set, when it cannot be read.
std::string ExecutableFolder();

}  // namespace nimbrel::posix
