#pragma once
// The places of the weather log that a trap can send the program to; the log's own loop catches them.
#include "shell/trap.h"

namespace nimbrel::weatherlog {

// The add-a-day screen of the working month, from its first step: where an overflow anywhere lands.
inline constexpr shell::ResumePlace kDayEntry{"day entry"};
// The LogMenu, from its first step.
inline constexpr shell::ResumePlace kLogMenu{"LogMenu"};

}  // namespace nimbrel::weatherlog
