#pragma once
// The readings a forecast would have been made from on a day of the weather log, for forecasts of days already in
// the log (a hindcast). The log keeps the barometer, the cloud cover and the high of each day but no tendency and
// no wind, so:
//
//   barometer    the day's, in the day's own unit (a day whose barometer the forecast's dialogue would refuse
//                has no readings)
//   tendency     R when the barometer reads at least 0.02 inches of mercury (0.7 millibars) higher than the day
//                before's, taken in the day's unit and both at the precision they are read in; F when that much
//                lower; S otherwise. A day without a sound record of the day before has no readings
//   sky          from the cloud cover: 0 to 10 % clear (1), 11 to 40 % high clouds (2), 41 to 70 % low clouds
//                (3), 71 to 100 % overcast (4), or overcast with precipitation (5) when the day had
//                precipitation too; a cover outside 0 to 100 has no readings
//   temperature  the day's high
//   wind         the code given (1 N, 2 S, 3 E, 4 W, 5 NE, 6 NW, 7 SE, 8 SW), kHindcastWind unless another is
//
// The humidity is left 0: the rules do not read it.
#include <optional>
#include <string>

#include "forecast/journal/journal.h"
#include "log/records/day_record.h"

namespace nimbrel::companion {

inline constexpr int kRiseHundredthsOfInch = 2;  // 0.02 inches of mercury
inline constexpr int kRiseTenthsOfMillibar = 7;  // 0.7 millibars
inline constexpr int kHindcastWind = 4;          // west, the prevailing wind of the middle latitudes

// The forecast entry (journal.h) a forecast made at `time` from the readings of `day` would have written, with
// printing off; nothing when the day lacks what the forecasters need. `dayBefore` may be missing (nullptr).
std::optional<forecast::JournalEntry> HindcastEntry(std::string time, const weatherlog::DayRecord& day,
                                                    const weatherlog::DayRecord* dayBefore, int wind);

}  // namespace nimbrel::companion
