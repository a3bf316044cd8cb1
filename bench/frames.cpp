#include "bench/frames.h"

#include "reference/reference.h"
#include "shell/main_menu.h"
#include "shell/routines.h"
#include "shell/title_box.h"

namespace nimbrel::bench {

using shell::Screen;

void DrawMenu(Screen& s) {
    shell::DrawTitleBox(s);
    shell::ClearWorkArea(s);
    shell::DrawMenuLines(s);
}

void DrawHint(Screen& s) { shell::InvalidChoiceHint(s); }

void DrawMenuWithOneCellChanged(Screen& s) {
    DrawMenu(s);
    s.At(16, 40);
    s.Color(shell::Colour::Red);
    s.Put("*");
    s.At(24, 1);
}

void DrawStartupPage(Screen& s) {
    shell::DrawTitleBox(s);
    reference::DrawStartupText(s);
}

}  // namespace nimbrel::bench
