#pragma once
// What the user's terminal can do, read from the terminfo database for its name (TERM): whether it erases in the
// background colour in force (bce), how it can move rows (a scroll region, csr; insert and delete line, il and dl),
// and the shorter sequences it takes (erase characters, ech; a column or a row named, hpa and vpa). A terminal whose
// entry cannot be read gets the safe answers: blanks are written, no rows are moved and no shortcut is taken.
#include "platform/renderer.h"

namespace nimbrel::platform {

struct TerminalAbilities {
    Erase erase = Erase::ByWriting;
    Scroll scroll = Scroll::None;
    Shortcuts shortcuts{false, false, false};
};

// `term` is the terminal's name; null or empty when there is none.
TerminalAbilities ReadTerminfo(const char* term);

}  // namespace nimbrel::platform
