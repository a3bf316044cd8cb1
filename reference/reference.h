#pragma once
// The reference pages reached from the main menu, and the start-up information page.
#include "shell/routines.h"

namespace nimbrel::reference {

shell::MenuEntry FactViewer(shell::Console& con);  // V, after ClearWorkArea
void EquipmentPages(shell::Console& con);          // E: the screen is clear on entry; the caller redraws the TitleBox
void Documentation(shell::Console& con);           // D: the screen is clear on entry; the caller redraws the TitleBox
// Shown once at start-up, right after the TitleBox; waits for a key.
void StartupPage(shell::Console& con);

}  // namespace nimbrel::reference
