#pragma once
// Start-up and the main menu loop: the program's only driver.
#include "shell/routines.h"
#include "shell/state.h"

namespace nimbrel::shell {

// Start-up, then the main menu until the user quits; returns the exit status after the exit screen.
int RunProgram(Console& con, State& state);
// The main menu loop alone, entered at its top.
int MainMenu(Console& con, State& state);

}  // namespace nimbrel::shell
