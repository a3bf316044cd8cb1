#pragma once
// The small screen routines nearly every function uses.
#include "console/console.h"

namespace nimbrel::kit {

// How a function called from the main menu wants the menu back: from its top (the WorkArea cleared first), or at
// its menu lines because ReturnToMenu has just cleared the WorkArea.
enum class MenuEntry { Top, MenuLines };

// Blanks columns 1 to 79 of rows 7 to 24 (nothing scrolls, column 80 is left alone); cursor to row 7, column 1;
// colour 1.
void ClearWorkArea(console::Screen& s);
// 48 blanks at the cursor, then the next key's characters.
console::Key WaitForMenuKey(console::Console& con);
// An empty line, "Press any key to continue..." in black, a key, colour 1.
void ContinuePrompt(console::Console& con);
// "Press any key to return to menu..." at row 22, column 18, a key, ClearWorkArea. When the cursor stands below
// row 22 (output that reached row 22 or further), the prompt goes on the cursor's row instead, at column 18, so
// that no line is written over and nothing scrolls. Returns MenuEntry::MenuLines for the caller to return.
MenuEntry ReturnToMenu(console::Console& con);
// Beep, and the red hint at row 24, column 22; the colour stays red.
void InvalidChoiceHint(console::Screen& s);
// The hint, then a pause of 2 seconds that a key ends (the key stays queued).
void InvalidChoice(console::Console& con);

}  // namespace nimbrel::kit
