#pragma once
// What a fault of a day's record says, as check reports it in a month file and import refuses it in a row; and the
// values the day entry takes that no weather has, which check reports and import stores with a warning.
#include <string>
#include <vector>

#include "log/records/day_checks.h"

namespace nimbrel::companion {

// "wet bulb 48 above the dry bulb 47", "cloud cover 120 % above 100".
std::string FaultText(weatherlog::DayFault fault, const weatherlog::DayRecord& day);

// "low 60 above the high 50", "cloud cover -5 % below 0".
std::vector<std::string> DoubtsOf(const weatherlog::DayRecord& day);

}  // namespace nimbrel::companion
