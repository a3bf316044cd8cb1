#pragma once
// The JSON forms of nimbrel-data summary: one document, numbers unrounded, null where a figure does not exist.
//
// A month: "month" ("YYYY-MM"), "units", "place", "days_in_month", "days_recorded", "degree_day_bases"
// ({"heating", "cooling"}), "days" (an object a recorded day: "day", "high", "low", "mean", "hdd", "cdd",
// "precipitation", "snow", "barometer", "relative_humidity", "cloud_cover", "dry_bulb", "wet_bulb") and "totals":
// "mean_high", "mean_low", "mean", "hdd", "cdd", "precipitation", "highest_high", "lowest_low" and "wettest_day"
// (each {"value": v, "days": [d, ...]} or null), "days_high_at_least_90", "days_high_at_most_32",
// "days_low_at_most_32", "days_low_at_most_0" (the metric thresholds under metric units, the same keys),
// "days_precipitation_at_least" (three counts, the smallest threshold first), "snow_days", "mean_barometer",
// "mean_relative_humidity", "mean_cloud_cover", "mean_dry_bulb", "mean_wet_bulb", and "departure"
// ({"mean": d, "precipitation": d, "years": n, "precipitation_years": n}, a figure null where it has none; null when
// neither has one). "years" is what the normal of the mean rests on, "precipitation_years" the precipitation's.
//
// A year: "year", "units", "place", "days_in_year", "days_recorded", "degree_day_bases", "months" (the month
// objects without "days") and "totals" (the keys of a month's, its extremes {"value": v, "dates": ["YYYY-MM-DD",
// ...]}).
#include <nlohmann/json.hpp>

#include "nimbrel-data/climate/summary_report.h"

namespace nimbrel::companion::climate {

nlohmann::ordered_json MonthSummaryJson(const SummaryHeading& heading, const MonthSummary& month);
nlohmann::ordered_json YearSummaryJson(const SummaryHeading& heading, const YearSummary& year);

// A figure, or null.
nlohmann::ordered_json Figure(const std::optional<double>& value);

}  // namespace nimbrel::companion::climate
