#pragma once
// The frames the benchmarks paint: the program's main menu (TitleBox and seven menu lines), that menu with the
// invalid-choice hint after a wrong key, and the start-up page, built in the screen model the way the program
// draws them.
#include "shell/console/screen.h"

namespace nimbrel::bench {

void DrawMenu(shell::Screen& screen);
void DrawHint(shell::Screen& screen);
void ClearHint(shell::Screen& screen);
void DrawStartupPage(shell::Screen& screen);
// The main menu with one cell changed (a red "*" in the middle of the work area).
void DrawMenuWithOneCellChanged(shell::Screen& screen);

}  // namespace nimbrel::bench
