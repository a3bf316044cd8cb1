#include "bench/frames.h"

#include "app/main_menu.h"
#include "kit/routines.h"
#include "kit/title_box.h"
#include "reference/reference.h"

namespace nimbrel::bench {

using console::Screen;

void DrawMenu(Screen& s) {
    kit::DrawTitleBox(s);
    kit::ClearWorkArea(s);
    app::DrawMenuLines(s);
}

void DrawHint(Screen& s) { kit::InvalidChoiceHint(s); }

void DrawMenuWithOneCellChanged(Screen& s) {
    DrawMenu(s);
    s.At(16, 40);
    s.Color(console::Colour::Red);
    s.Put("*");
    s.At(24, 1);
}

void DrawStartupPage(Screen& s) {
    kit::DrawTitleBox(s);
    reference::DrawStartupText(s);
}

}  // namespace nimbrel::bench
