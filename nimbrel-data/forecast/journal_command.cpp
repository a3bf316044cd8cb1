#include "nimbrel-data/forecast/journal_command.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "forecast/journal/journal.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/forecast/journal_file.h"
#include "posix/descriptor.h"
#include "posix/folder_names.h"
#include "posix/system_call.h"
#include "posix/whole_file.h"

namespace nimbrel::companion {

namespace {

using forecast::kJournalName;
using forecast::kJournalOffName;

std::string Entries(const std::filesystem::path& path) {
    std::string problem;
    size_t count = 0;
    if (!ForEachLine(
            path, [&count](const NumberedLine&) { ++count; }, problem))
        count = 0;
    return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

Switched Refused(std::string why) { return {kRefused, std::move(why)}; }

// Makes the empty journal, its name on the disk before the command ends.
Switched Create(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / kJournalName;
    posix::Descriptor fd = posix::Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (!fd.Valid()) return Refused("cannot create " + std::string(kJournalName) + ": " + std::strerror(errno));
    const posix::Status synced = posix::SyncFolder(dir);
    if (!synced.Ok()) return Refused("cannot create " + std::string(kJournalName) + ": " + synced.Message());
    return {kSuccess, "Forecast journal switched on: " + std::string(kJournalName) +
                          " created; every forecast from now on adds a line to it."};
}

// Renames `from` to `to` unless a file of that name, in any letter case, is there already.
std::optional<Switched> Rename(const std::filesystem::path& dir, const std::string& from, std::string_view to) {
    const posix::FoundName there = posix::FindIgnoringCase(dir, to);
    if (there.err != 0) return Refused("cannot look into " + dir.string() + ": " + posix::SystemReason(there.err));
    if (there.name) return Refused(*there.name + " is there already; move it away first, or its entries would be lost");
    const std::filesystem::path before = dir / from, after = dir / to;
    if (posix::SystemCall([&] { return ::rename(before.c_str(), after.c_str()); }) != 0)
        return Refused("cannot rename " + from + " to " + std::string(to) + ": " + std::strerror(errno));
    if (const posix::Status synced = posix::SyncFolder(dir); !synced.Ok())
        return Refused("cannot rename " + from + " to " + std::string(to) + ": " + synced.Message());
    return std::nullopt;
}

}  // namespace

Switched SwitchJournal(const std::filesystem::path& dir, bool on) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return Refused("no folder " + dir.string());
    const posix::FoundName foundLog = posix::FindIgnoringCase(dir, kJournalName);
    const posix::FoundName foundOff = posix::FindIgnoringCase(dir, kJournalOffName);
    if (const int err = foundLog.err ? foundLog.err : foundOff.err)
        return Refused("cannot look into " + dir.string() + ": " + posix::SystemReason(err));
    const std::optional<std::string>& log = foundLog.name;
    const std::optional<std::string>& off = foundOff.name;
    if (on) {
        if (log) return {kSuccess, "Forecast journal already on: " + *log + " holds " + Entries(dir / *log) + "."};
        if (!off) return Create(dir);
        if (std::optional<Switched> refused = Rename(dir, *off, kJournalName)) return *refused;
        return {kSuccess, "Forecast journal switched on again: " + *off + " renamed " + std::string(kJournalName) +
                              ", its " + Entries(dir / kJournalName) + " kept."};
    }
    if (!log) {
        return {kSuccess, "Forecast journal already off" +
                              (off ? ": " + *off + " holds " + Entries(dir / *off) + "." : std::string("."))};
    }
    if (std::optional<Switched> refused = Rename(dir, *log, kJournalOffName)) return *refused;
    return {kSuccess, "Forecast journal switched off: " + *log + " renamed " + std::string(kJournalOffName) + ", its " +
                          Entries(dir / kJournalOffName) + " kept."};
}

void AddJournalCommand(CLI::App& app) {
    auto on = std::make_shared<bool>();
    auto dir = std::make_shared<std::string>(".");
    CLI::App* sub = app.add_subcommand("journal", "Switch the program's forecast journal on or off");
    AddChoiceOption(*sub, "state", *on, {{"on", true}, {"off", false}},
                    "on: keep a journal of the forecasts; off: stop, keeping its entries")
        ->required();
    AddFolderOption(*sub, *dir);
    SetAction(*sub, [on, dir](const Streams& io) {
        const Switched switched = SwitchJournal(*dir, *on);
        if (switched.status == kSuccess) io.out << switched.message << "\n";
        else Complain(io, std::string("journal ") + (*on ? "on" : "off") + ": " + switched.message);
        return switched.status;
    });
    sub->footer(
        "With the journal on (NIMBFCST.LOG in the working folder), every forecast the\n"
        "program makes adds one line to it; 'nimbrel-data score' verifies them against\n"
        "the weather log. Off, the file is NIMBFCST.OFF and keeps its entries.\n");
}

}  // namespace nimbrel::companion
