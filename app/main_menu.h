#pragma once
// Start-up and the main menu loop: the program's only driver.
#include "app/session.h"
#include "kit/routines.h"

namespace nimbrel::app {

// Start-up, then the main menu until the user quits; returns the exit status after the exit screen.
int RunProgram(console::Console& con, Session& session);
// The menu lines, drawn from the cursor at row 7 of a cleared WorkArea; the cursor ends at row 24, column 1.
void DrawMenuLines(console::Screen& s);
// The main menu loop alone, entered at its top.
int MainMenu(console::Console& con, Session& session);

}  // namespace nimbrel::app
