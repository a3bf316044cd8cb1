#pragma once
// The TitleBox: the double-line box on rows 1 to 6 with the title on row 3 and the maker's line on row 4.
#include "console/screen.h"

namespace nimbrel::kit {

// Clears the whole screen to light grey and draws rows 1 to 6; leaves the cursor at row 7, column 1 in blue.
void DrawTitleBox(console::Screen& s);
// Draws rows 1 to 6 again when they no longer hold the TitleBox (output that scrolled them, say), touching no other
// row; the cursor and the colours stay as they were.
void RestoreTitleBox(console::Screen& s);

}  // namespace nimbrel::kit
