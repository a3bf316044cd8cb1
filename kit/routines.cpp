#include "kit/routines.h"

#include <string>
#include <string_view>

#include "kit/colours.h"

namespace nimbrel::kit {

void ClearWorkArea(console::Screen& s) {
    const std::string blanks(79, ' ');
    s.At(7, 1);
    for (int row = 7; row <= 23; ++row) s.Line(blanks);
    s.Write(blanks);
    s.At(7, 1);
    s.Color(kText);
}

console::Key WaitForMenuKey(console::Console& con) {
    con.screen.Write(std::string(48, ' '));
    return con.keyboard.WaitKey();
}

void ContinuePrompt(console::Console& con) {
    con.screen.Color(kPrompt);
    con.screen.Line();
    con.screen.Line("                        Press any key to continue...");
    con.keyboard.WaitKey();
    con.screen.Color(kText);
}

MenuEntry ReturnToMenu(console::Console& con) {
    constexpr std::string_view kReturnPrompt = "  Press any key to return to menu...";
    console::Screen& s = con.screen;
    if (s.Row() > 22) {
        // Output that ran past row 22 keeps its last line: the prompt goes on the free row below it, with no line
        // end that would scroll row 24.
        s.Color(kPrompt);
        s.At(s.Row(), 18);
        s.Write(kReturnPrompt);
    } else {
        s.LineEnd();
        s.Color(kPrompt);
        s.At(22, 18);
        s.Line(kReturnPrompt);
    }
    con.keyboard.WaitKey();
    con.screen.Color(kText);
    ClearWorkArea(con.screen);
    return MenuEntry::MenuLines;
}

void InvalidChoiceHint(console::Screen& s) {
    s.Beep();
    s.Color(kRefusal);
    s.At(24, 22);
    s.Write("Choose one of the available options.");
}

void InvalidChoice(console::Console& con) {
    InvalidChoiceHint(con.screen);
    con.keyboard.Pause(2);
}

}  // namespace nimbrel::kit
