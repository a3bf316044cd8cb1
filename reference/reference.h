#pragma once
// The reference pages reached from the main menu, and the start-up information page.
#include "shell/routines.h"

namespace nimbrel::reference {

shell::MenuEntry FactViewer(shell::Console& con);  // V, after ClearWorkArea
void EquipmentPages(shell::Console& con);          // E: the screen is clear on entry; the caller redraws the TitleBox
void Documentation(shell::Console& con);           // D: the screen is clear on entry; the caller redraws the TitleBox
// Shown once at start-up, right after the TitleBox: the text, a pause of 3 seconds, "more..." and a key.
void StartupPage(shell::Console& con);
// The start-up page's text, from the cursor at the end of the TitleBox, down to the empty line before "more...".
void DrawStartupText(shell::Screen& s);

}  // namespace nimbrel::reference
