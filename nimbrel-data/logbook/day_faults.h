#pragma once
// What a fault of a day's record says, as check reports it in a month file and import refuses it in a row.
#include <string>

#include "log/records/day_checks.h"

namespace nimbrel::companion {

// "wet bulb 48 above the dry bulb 47", "cloud cover 120 % above 100".
std::string FaultText(weatherlog::DayFault fault, const weatherlog::DayRecord& day);

}  // namespace nimbrel::companion
