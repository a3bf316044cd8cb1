#pragma once
// Start-up and the main menu loop: the program's only driver.
#include "shell/routines.h"
#include "shell/session.h"

namespace nimbrel::shell {

// Start-up, then the main menu until the user quits; returns the exit status after the exit screen.
int RunProgram(Console& con, Session& session);
// The menu lines, drawn from the cursor at row 7 of a cleared WorkArea; the cursor ends at row 24, column 1.
void DrawMenuLines(Screen& s);
// The main menu loop alone, entered at its top.
int MainMenu(Console& con, Session& session);

}  // namespace nimbrel::shell
