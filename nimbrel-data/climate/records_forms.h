#pragma once
// The text and JSON forms of nimbrel-data records.
//
// JSON: "units", "place", "scope" ("all", "YYYY" for a year, "--MM" for a calendar month of every year, "YYYY-MM"
// for one month), one object per record ("highest_high", "lowest_low", "highest_low", "lowest_high",
// "greatest_range", "wettest_day", "wettest_month", "driest_month", "most_snow_days", "highest_barometer",
// "lowest_barometer"), each {"value": v, "dates": ["YYYY-MM-DD" or, for the month records, "YYYY-MM", ...]} or null;
// and, unless the scope is one calendar month, "calendar_months": twelve objects, "month" 1 to 12 and its records.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "nimbrel-data/climate/records.h"

namespace nimbrel::companion::climate {

struct RecordsReport {
    std::string place;
    UnitSystem units = UnitSystem::American;
    std::optional<int> year;           // the scope: one year,
    std::optional<int> calendarMonth;  // one calendar month, both, or neither (every day of the log)
    Records records;                   // of the scope
    std::optional<std::array<Records, 12>> calendarMonths;  // of each calendar month within it
};

// "highest_high" and so on; "Highest high" and so on.
std::string_view RecordKey(RecordKind kind);
std::string_view RecordName(RecordKind kind);
// A record's value with its unit ("98 °F", "2.31 in", "4 days"), and one of its dates ("YYYY-MM-DD", or "YYYY-MM"
// for the records of months).
std::string ValueText(RecordKind kind, double value, UnitSystem units);
std::string DateOf(RecordKind kind, values::CivilDate date);

std::string RecordsText(const RecordsReport& report);
nlohmann::ordered_json RecordsJson(const RecordsReport& report);

}  // namespace nimbrel::companion::climate
