#pragma once
// What the climate subcommands (summary, normals, records, season, sheet) share: their options --folder, --units,
// --json and --print, the run's streams and notes, the log and the place they read, and how an answer goes out.
#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/climate/climate_log.h"
#include "nimbrel-data/climate/season_period.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion::climate {

struct ClimateOptions {
    std::string folder = ".";
    std::optional<UnitSystem> units;  // nothing: those most days of the period were entered in
    bool json = false;
    bool print = false;
};
// Adds --folder, --units american|metric, --json and --print to `sub`.
void AddClimateOptions(CLI::App& sub, ClimateOptions& options);
// --month YYYY-MM into `month`, --year YYYY into `year` (1 to 9999), each with its help.
CLI::Option* AddMonthOption(CLI::App& sub, std::optional<MonthOfYear>& month, const std::string& help);
CLI::Option* AddYearOption(CLI::App& sub, std::optional<int>& year, const std::string& help);
// A temperature option (a finite number from -999 to 999) into `degrees`.
CLI::Option* AddDegreesOption(CLI::App& sub, const std::string& name, std::optional<double>& degrees,
                              const std::string& help);

// A run of a subcommand: results to `io.out`, notes and refusals as lines "nimbrel-data: COMMAND: ..." to `io.err`.
struct ClimateRun {
    const Streams& io;
    std::string command;
    void Note(std::string_view message) const;
    void Notes(const std::vector<std::string>& notes) const;
};

// The hemisphere of the season: southern with `southern` (--southern) or a southern latitude stored by `sun --save`;
// northern otherwise, after a note when the stored place cannot be read.
Hemisphere HemisphereFor(bool southern, const ClimateRun& run);

// The log of the options' folder (its notes not yet shown); nothing after a refusal when the folder cannot be read.
std::optional<ClimateLog> OpenLog(const ClimateOptions& options, const ClimateRun& run);
// The one line of a refusal for a period without days ("no days logged in January 1992 in FOLDER: there is nothing
// to sum up"), naming the first thing its reading left out, when something was.
std::string NoDaysIn(const std::string& when, const std::string& folder, const std::vector<std::string>& leftOut,
                     std::string_view consequence);

// The units asked for, or those most days of `months` were entered in.
UnitSystem UnitsFor(const ClimateOptions& options, const std::vector<MonthFileEntry>& months);
// The city of NIMB.CFG in the folder; empty after a note when it cannot be read.
std::string PlaceOf(const ClimateOptions& options, const ClimateRun& run);

// The answer, as its JSON document with --json, else its text: to lp as one job titled "Nimbrel TITLE" with
// --print, else to `out`. The exit status.
int Deliver(const ClimateOptions& options, const ClimateRun& run, const nlohmann::ordered_json& json,
            const std::string& text, const std::string& title);

}  // namespace nimbrel::companion::climate
