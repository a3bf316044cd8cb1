#pragma once
// Test helper: nimbrel-data run in-process with one subcommand registered, its output and messages captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nimbrel-data/conventions.h"

namespace nimbrel::companion::testing {

struct CommandRun {
    int status = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs `args` (without the command's own name) through a command that `add` has given its subcommand.
inline CommandRun RunCommand(void (*add)(CLI::App&), std::vector<std::string> args) {
    CLI::App app("test", "nimbrel-data");
    app.require_subcommand(1);
    add(app);
    args.insert(args.begin(), "nimbrel-data");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CommandRun run;
    run.status = Run(app, static_cast<int>(argv.size()), argv.data());
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

}  // namespace nimbrel::companion::testing
