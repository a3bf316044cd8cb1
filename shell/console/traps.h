#pragma once
// The three traps and the error screen. Console::Raise runs the one in force; each returns its outcome.
#include "shell/console/console.h"

namespace nimbrel::shell {

enum class Outcome { NextStep, MainMenu, DayEntry, LogMenu };

// The error screen, then: 4 and 25 next step, 6 day entry, 55 (files closed) next step, any other main menu.
Outcome MainTrap(Console& con, FailureCode code, int locationNumber);
// "Printer error" at the cursor, a key; always the next step.
Outcome PrinterTrap(Console& con, FailureCode code);
// For 53 "No months entered yet."; for every code ContinuePrompt; then the LogMenu.
Outcome ListingTrap(Console& con, FailureCode code);

// The full-screen explanation of a failure, ending with the TitleBox drawn anew.
void ErrorScreen(Console& con, FailureCode code, int locationNumber);

}  // namespace nimbrel::shell
