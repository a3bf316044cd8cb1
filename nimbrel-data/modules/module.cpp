#include "nimbrel-data/modules/module.h"

#include <cerrno>

#include "posix/plain_file.h"
#include "posix/shared_object.h"
#include "posix/status.h"
#include "values/version.h"

namespace nimbrel::companion::modules {

namespace {

// The folder beside the executable in the build tree, and the install's folder from the executable's (set by the
// build: "../lib/x86_64-linux-gnu/nimbrel").
constexpr std::string_view kBesideExecutable = "nimbrel-modules";
constexpr std::string_view kInstalled = NIMBREL_MODULE_FOLDER;

}  // namespace

std::string ModuleFolder() {
    const std::string executable = posix::ExecutableFolder();
    if (executable.empty()) return {};
    const std::string beside = executable + "/" + std::string(kBesideExecutable);
    if (posix::KindOf(beside) == posix::Kind::Folder) return beside;
    return executable + "/" + std::string(kInstalled);
}

const void* ModuleCode(const std::string& folder, std::string_view name, size_t codeSize) {
    const std::string module = "the module '" + std::string(name) + "'";
    if (folder.empty()) throw ModuleMissing(module + " cannot be found: /proc/self/exe: " + posix::SystemReason(errno));
    const std::string path = folder + "/" + std::string(name) + ".so";
    const posix::SharedSymbol entry = posix::LoadSymbol(path, kEntryName);
    if (!entry.address) throw ModuleMissing(module + " cannot be loaded: " + entry.problem);
    const ModuleEntry& found = *reinterpret_cast<const ModuleEntry* (*)()>(entry.address)();
    if (std::string_view(found.version) != values::kVersionText)
        throw ModuleMissing(path + " is of nimbrel-data " + found.version + ", not " + values::kVersionText);
    if (std::string_view(found.name) != name || found.codeSize != codeSize)
        throw ModuleMissing(path + " is not " + module + " of this nimbrel-data");
    return found.code;
}

}  // namespace nimbrel::companion::modules
