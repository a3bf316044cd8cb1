#pragma once
// Test helper for the subcommands that read and write the weather log: a temporary working folder with month files
// laid down as records. A subcommand runs on it with RunCommand (run_command.h).
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/testing/temp_dir.h"
#include "log/records/day_record.h"
#include "log/records/testing/day_builder.h"
#include "nimbrel-data/testing/run_command.h"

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
    console::testing::TempDir dir_;
    std::string root_ = dir_.Path().string();
};

}  // namespace nimbrel::companion::testing
