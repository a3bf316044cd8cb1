#pragma once
// Test helpers for the subcommands that read and write the weather log: a temporary working folder with month
// files laid down as records, and a subcommand run as the command line runs it, its output and messages captured.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "log/day_record.h"
#include "log/testing/day_builder.h"
#include "nimbrel-data/conventions.h"
#include "shell/console/testing/in_memory_console.h"

namespace nimbrel::companion::testing {

using weatherlog::DayRecord;
using weatherlog::testing::Day;

class LogFolder {
public:
    std::string Path(const std::string& name = "") const { return name.empty() ? root_ : root_ + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteDays(const std::string& name, const std::vector<DayRecord>& days, const std::string& stray = "") const {
        std::string bytes;
        for (const DayRecord& d : days) bytes += weatherlog::EncodeDay(d);
        Write(name, bytes + stray);
    }
    void MakeFolder(const std::string& name) const { std::filesystem::create_directory(Path(name)); }
    void MakeFifo(const std::string& name) const { ::mkfifo(Path(name).c_str(), 0600); }

    // Every file of the folder and its bytes, to see that a run left them as they were.
    std::vector<std::pair<std::string, std::string>> Snapshot() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            files.emplace_back(name, entry.is_regular_file() ? Read(name) : "(not a file)");
        }
        std::sort(files.begin(), files.end());
        return files;
    }

private:
    shell::testing::TempDir dir_;
    std::string root_ = dir_.Path().string();
};

// One run of a subcommand, as `nimbrel-data ARGS...` runs it.
struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs `nimbrel-data NAME ARGS...` with the subcommand that `add` registers.
template <typename Add>
CommandRun RunCommand(Add add, const std::string& name, std::vector<std::string> args) {
    CLI::App app("test", "nimbrel-data");
    app.require_subcommand(1);
    add(app);
    args.insert(args.begin(), {"nimbrel-data", name});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = Run(app, static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

}  // namespace nimbrel::companion::testing
