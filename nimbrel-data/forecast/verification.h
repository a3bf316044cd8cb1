#pragma once
// How a forecast phrase is verified against the weather log: the check of each phrase the scorecard verifies, the
// day's and the next day's record it is checked against, and every threshold, stated here once.
#include <array>
#include <optional>
#include <string_view>

#include "log/records/month_file.h"

namespace nimbrel::companion {

inline constexpr int kClearCoverAtMost = 30;      // percent of the sky: "Clear or scattered clouds"
inline constexpr int kOvercastCoverAtLeast = 70;  // percent of the sky: "Continued overcast"
// "Turning colder" and "Slowly rising temperatures": the next day's high at least this much lower or higher than
// the day's; "Little temperature change": less than this either way. In the unit of the two records.
inline constexpr int kTemperatureChangeF = 3;
inline constexpr int kTemperatureChangeC = 2;

enum class Check {
    NextDayWet,        // the next day has precipitation above 0 or snow "Y"
    SameOrNextDayWet,  // the day itself or the next day has
    NextDayDry,        // the next day has no precipitation and no snow
    NextDayClear,      // the next day's cloud cover is kClearCoverAtMost or less
    Clearing,          // the next day's cloud cover is lower than the day's
    Increasing,        // the next day's cloud cover is higher than the day's
    NextDayOvercast,   // the next day's cloud cover is kOvercastCoverAtLeast or more
    Colder,            // the next day's high is lower by the temperature change or more
    Warmer,            // the next day's high is higher by the temperature change or more
    Steady,            // the next day's high differs by less than the temperature change
};

// The part of the weather a check is about.
enum class Part { Precipitation, Sky, Temperature };
inline constexpr std::array<Part, 3> kParts = {Part::Precipitation, Part::Sky, Part::Temperature};
Part PartOf(Check check);
// "precipitation", "sky", "temperature".
std::string_view NameOf(Part part);

// The check of phrase 1 to 33; nothing for a phrase that is not verified (the wind, "Continued cool or cold", the
// chances of 20 and 40 percent, which are scored by the Brier score only, ...).
std::optional<Check> CheckOf(int phrase);
// Whether a check verifies a forecast of precipitation.
bool ForecastsPrecipitation(Check check);
// The chance of precipitation a phrase states: 0.2 for "20 % chance of precip" up to 0.8; nothing for the others.
std::optional<double> ChanceOf(int phrase);

// Precipitation above 0, or snow "Y".
bool Wet(const weatherlog::DayRecord& day);

enum class Verdict {
    Verified,
    Failed,
    Unverified,  // a record the check needs is not in the log, or the two days are in different units
};
// The check, for a forecast made on the day of `day`; either record may be missing (nullptr).
Verdict Verify(Check check, const weatherlog::DayRecord* day, const weatherlog::DayRecord* nextDay);

}  // namespace nimbrel::companion
