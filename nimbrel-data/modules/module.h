#pragma once
// nimbrel-data's modules: the code that needs a heavy library (libpq, libarchive, SQLite, cairo...) is built into
// a shared object of its own, a module, and loaded only by a run that needs it, so that every other start of the
// command loads none of those libraries.
//
// Each module exports one function, `nimbrel_data_module_entry`, that gives its ModuleEntry: the version it was
// built for, its name and its table: a struct of function pointers, the entries of its subcommands
// (module_subcommands.h) or another table declared beside its code (chart/cairo_pages.h). The tests link the code
// instead. The modules lie in one folder, found from the executable's own
// place and never from the environment or the command line, so that nothing a user gives chooses the code that is
// loaded: the folder `nimbrel-modules` beside the executable (a build tree), else the installed
// `../lib/<triplet>/nimbrel` from the executable's folder.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "values/version.h"

namespace nimbrel::companion::modules {

struct ModuleEntry {
    const char* version;  // values::kVersionText of its build
    const char* name;     // "network": its file is network.so
    size_t codeSize;      // the size of its table, as its build has it
    const void* code;     // its table
};

// The name of the function each module exports, which returns a `const ModuleEntry*`.
inline constexpr const char* kEntryName = "nimbrel_data_module_entry";

// A module that cannot be loaded: missing, not a shared object, of another version, or not the module asked for.
// Its what() is one line, for Run to show; the run's exit status is 1.
class ModuleMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder the modules are loaded from (see above); empty when the executable's place cannot be read.
std::string ModuleFolder();

// The table of the module `name` in `folder` (NAME.so), loaded the first time it is asked for: checked to be of
// this version, of this name and of `codeSize`. Throws ModuleMissing.
const void* ModuleCode(const std::string& folder, std::string_view name, size_t codeSize);

// The table of the module `name` in ModuleFolder(). Throws ModuleMissing.
template <typename Code>
const Code& LoadedModule(std::string_view name) {
    return *static_cast<const Code*>(ModuleCode(ModuleFolder(), name, sizeof(Code)));
}

}  // namespace nimbrel::companion::modules

// Defines the entry of the module `name` (a string) whose table is `table`, of type `Code`; one in each module's
// source.
#define NIMBREL_DATA_MODULE(name, Code, table)                                                               \
    extern "C" [[gnu::visibility("default")]] const ::nimbrel::companion::modules::ModuleEntry*              \
    nimbrel_data_module_entry() {                                                                            \
        static const ::nimbrel::companion::modules::ModuleEntry entry{::nimbrel::values::kVersionText, name, \
                                                                      sizeof(Code), &(table)};               \
        return &entry;                                                                                       \
    }
