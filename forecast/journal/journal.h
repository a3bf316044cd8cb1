#pragma once
// The forecast journal, kept only when asked for: when the working folder holds NIMBFCST.LOG (in any letter case),
// every forecast that reaches the report screen adds one line to it, a JSON object:
//
//   {"time":"2026-12-22T12:00:00","unit":"A","inHg":30.12,"mb":1020,"tendency":"R","temperature":45,
//    "humidity":60,"wind":4,"sky":2,"band":2,"rules":[2,8],"printed":false,"phrases":[[1],[29,33],[18],...]}
//
// A journal that cannot be written costs its line and nothing else: no failure reaches a trap, nothing is shown.
// Without the file nothing happens at all: no file is made, nothing is written.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forecast/rules/observation.h"
#include "values/civil_date.h"
#include "values/unit_system.h"

namespace nimbrel::forecast {

inline constexpr std::string_view kJournalName = "NIMBFCST.LOG";
inline constexpr std::string_view kJournalOffName = "NIMBFCST.OFF";  // a journal switched off, its lines kept

struct JournalEntry {
    std::string time;                                         // local date and time, ISO 8601
    values::UnitSystem units = values::UnitSystem::American;  // or Metric; "unit" in the line, "A" or "M"
    Observation observation;                                  // as entered, the barometer in both units
    int band = 0;                                             // 1 to 4
    std::vector<int> rules;                 // every rule that matched, in order, those a printout leaves out included
    bool printed = false;                   // printing was on: only the first rule's lines were written
    std::vector<std::vector<int>> phrases;  // the phrase numbers of each line written; [] for a line without any
    bool operator==(const JournalEntry&) const = default;
};

// "2026-12-22T12:00:00": the date and the seconds since midnight, fractions dropped.
std::string LocalTime(const values::CivilDate& date, double secondsSinceMidnight);

// The entry for a forecast of `obs`, whose barometer is in both units, under `units` (American or Metric).
JournalEntry MakeJournalEntry(std::string time, values::UnitSystem units, const Observation& obs, bool printing);

nlohmann::ordered_json ToJson(const JournalEntry& entry);
// The entry a line of the journal holds; nothing for a line that is not one, with `problem` saying why.
std::optional<JournalEntry> ParseJournalLine(std::string_view line, std::string& problem);

// The name of the journal in `dir`, in whatever letter case it is stored; nothing when there is none (or the
// folder cannot be listed), so that a forecast without a journal makes no entry at all.
std::optional<std::string> FindJournal(const std::filesystem::path& dir);
// Appends `entry` as one line to the journal `name` in `dir`: whole and synced, or not at all (a line cut short is
// taken back). Only a plain file that is there is written to. Returns whether the line was written.
bool AppendToJournal(const std::filesystem::path& dir, const std::string& name, const JournalEntry& entry);

}  // namespace nimbrel::forecast
