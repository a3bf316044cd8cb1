#include "nimbrel-data/logbook/check_command.h"

#include <memory>
#include <string>
#include <vector>

#include "log/records/day_checks.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/day_faults.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayFault;
using weatherlog::DayRecord;

struct CheckOptions {
    std::vector<std::string> files;
    std::string folder = ".";
};

// "days 1-3, 5, 7-9", "day 4".
std::string DayList(const std::vector<int>& days) {
    std::string list;
    for (size_t i = 0; i < days.size(); ++i) {
        size_t last = i;
        while (last + 1 < days.size() && days[last + 1] == days[last] + 1) ++last;
        list += (list.empty() ? "" : ", ") + std::to_string(days[i]);
        if (last > i) list += "-" + std::to_string(days[last]);
        i = last;
    }
    return (list.find_first_of(",-") == std::string::npos ? "day " : "days ") + list;
}

// The findings of one month, each a line without the file's name.
std::vector<std::string> Findings(const LogMonth& month) {
    std::vector<std::string> findings;
    std::vector<int> american, metric;
    for (size_t i = 0; i < month.days.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const DayRecord& d = month.days[i];
        const std::string day = "day " + std::to_string(n) + ": ";
        if (d.day != n) findings.push_back(day + "the record holds day number " + std::to_string(d.day));
        for (DayFault fault : weatherlog::FaultsOf(d)) findings.push_back(day + FaultText(fault, d));
        for (const std::string& doubt : DoubtsOf(d)) findings.push_back(day + doubt);
        (weatherlog::UnitSystemOf(d) == values::UnitSystem::American ? american : metric).push_back(n);
    }
    if (month.strayBytes > 0)
        findings.push_back(std::to_string(month.strayBytes) + " bytes after day " + std::to_string(month.days.size()) +
                           " (from byte " + std::to_string(month.days.size() * weatherlog::kRecordSize) +
                           "): no whole record");
    if (month.days.size() > weatherlog::kMonthDays)
        findings.push_back(std::to_string(month.days.size()) + " days: a month holds at most 31");
    if (!american.empty() && !metric.empty())
        findings.push_back("mixes unit systems: American on " + DayList(american) + "; Metric on " + DayList(metric));
    return findings;
}

int RunCheck(const CheckOptions& options, const Streams& io) {
    const MonthFolder months = MonthFilesToRead(options.files, options.folder);
    if (!months.problem.empty()) {
        Complain(io, "check: " + options.folder, 0, months.problem);
        return kRefused;
    }
    for (const std::string& note : months.notes) Complain(io, "check: " + note);
    const std::vector<MonthFileEntry>& entries = months.months;
    bool failed = false;
    size_t count = 0;
    for (const MonthFileEntry& entry : entries) {
        const MonthRead read = ReadMonth(entry);
        if (!read.month) {
            Complain(io, "check: " + entry.path, 0, read.problem);
            failed = true;
            continue;
        }
        for (const std::string& finding : Findings(*read.month)) {
            io.out << Printable(entry.path) << ": " << finding << '\n';
            ++count;
        }
    }
    const std::string files = std::to_string(entries.size()) + (entries.size() == 1 ? " month file" : " month files");
    if (count == 0) io.out << files << " checked: no faults found\n";
    else io.out << files << " checked: " << count << (count == 1 ? " fault" : " faults") << " found\n";
    return failed || count > 0 ? kRefused : kSuccess;
}

}  // namespace

std::vector<std::string> MonthFindings(const LogMonth& month) { return Findings(month); }

void AddCheckCommand(CLI::App& app) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* sub = app.add_subcommand("check", "Faults of the month files, and values no weather has");
    sub->footer(
        "Finds stray bytes after a month's last whole record, a record whose day number\n"
        "is not its place, values no day entry could have stored (a barometer outside 27\n"
        "to 34 inches and 700 to 1200 millibars, a wet bulb above the dry bulb, snow\n"
        "without precipitation, a cloud cover above 100 %, reserved fields that are not\n"
        "zero), values the day entry takes but no weather has (a low above the high, a\n"
        "cloud cover below 0), more than 31 days, and days of both unit systems in one\n"
        "month. Exit status 1 when anything was found.\n");
    sub->add_option("files", options->files, "Month files to check (default: every month file in the folder)")
        ->type_name("MONTH-FILES");
    AddFolderOption(*sub, options->folder);
    SetAction(*sub, [options](const Streams& io) { return RunCheck(*options, io); });
}

}  // namespace nimbrel::companion
