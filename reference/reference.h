#pragma once
// The reference pages reached from the main menu, and the start-up information page.
#include "kit/routines.h"

namespace nimbrel::reference {

kit::MenuEntry FactViewer(console::Console& con);  // V, after ClearWorkArea
void EquipmentPages(console::Console& con);        // E: the screen is clear on entry; the caller redraws the TitleBox
void Documentation(console::Console& con);         // D: the screen is clear on entry; the caller redraws the TitleBox
// Shown once at start-up, right after the TitleBox: the text, a pause of 3 seconds, "more..." and a key.
void StartupPage(console::Console& con);
// The start-up page's text, from the cursor at the end of the TitleBox, down to the empty line before "more...".
void DrawStartupText(console::Screen& s);

}  // namespace nimbrel::reference
