#pragma once
// Test helper: nimbrel-data run in-process with one subcommand registered, its output and messages captured.
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion::testing {

// One run of a subcommand, as `nimbrel-data ARGS...` runs it.
struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs `nimbrel-data NAME ARGS...` with the subcommand that `add` registers.
template <typename Add>
CommandRun RunCommand(Add add, const std::string& name, std::vector<std::string> args) {
    std::ostringstream out, err;
    CommandLine app("test", "nimbrel-data", {out, err});
    app.require_subcommand(1);
    add(app);
    args.insert(args.begin(), {"nimbrel-data", name});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const int status = Run(app, static_cast<int>(argv.size()), argv.data());
    return {status, out.str(), err.str()};
}

}  // namespace nimbrel::companion::testing
