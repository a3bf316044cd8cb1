#pragma once
// The checks of the day entry as pure functions. The screen asks for a reading again when its check fails; a day
// that comes from elsewhere (an import, a month file of unknown history) is held to the same rules.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "log/records/day_record.h"
#include "values/unit_system.h"

namespace nimbrel::weatherlog {

// Which barometer refusal a reading gets under a unit system (or none chosen yet: the day entry resumed before any
// unit question), the first that applies.
enum class BarometerCheck { Accepted, Zero, American, Metric };
BarometerCheck CheckBarometer(float value, std::optional<values::UnitSystem> unitSystem);
// The wet bulb may not read above the dry bulb; equal readings are accepted.
bool WetBulbAccepted(int16_t dryBulb, int16_t wetBulb);
// A percentage of at most 100; there is no lower bound.
bool CloudCoverAccepted(int16_t cloudCover);
// The snow field from the answer typed: its first character, a blank or "n" becoming "N" and "y" becoming "Y".
char SnowField(std::string_view answer);

// What a stored record holds that no day entry could have written, field by field. The day number is not looked
// at: it is the record's place in its file that says which day it should be.
enum class DayFault {
    Barometer,      // accepted under neither unit system, or not a number
    WetBulb,        // above the dry bulb
    Precipitation,  // not a number, or infinite
    Snow,           // not "N" without precipitation; with it, a character no snow answer leaves
    CloudCover,     // above 100
    Reserved,       // a reserved field that is not zero
};
std::vector<DayFault> FaultsOf(const DayRecord& day);

}  // namespace nimbrel::weatherlog
