#pragma once
// The places of the weather log that a trap can send the program to; the log's own loop catches them.
#include "kit/trap.h"

namespace nimbrel::weatherlog {

// The add-a-day screen of the working month, from its first step: where an overflow anywhere lands.
inline constexpr kit::ResumePlace kDayEntry{"day entry"};
// The LogMenu, from its first step.
inline constexpr kit::ResumePlace kLogMenu{"LogMenu"};

}  // namespace nimbrel::weatherlog
