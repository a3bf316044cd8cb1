#pragma once
// The frames the benchmarks paint, drawn in the screen model by the program's own routines: the main menu
// (TitleBox and menu lines), that menu with the invalid-choice hint after a wrong key, and the start-up page.
#include "console/screen.h"

namespace nimbrel::bench {

void DrawMenu(console::Screen& screen);
void DrawHint(console::Screen& screen);
void DrawStartupPage(console::Screen& screen);
// The main menu with one cell changed (a red "*" in the middle of the work area).
void DrawMenuWithOneCellChanged(console::Screen& screen);

}  // namespace nimbrel::bench
