/*
 * Draws the console's shared prompts, title box and cleared work area through the screen model,
 * and waits for keys where a prompt needs one. The routines rely on the screen's wrapping rules: a
 * row filled to column 80 moves the cursor on by itself, and a line end on row 24 scrolls. The key
 * prompts finish by setting colour 1 again for their caller.
 */
#include "shell/console/routines.h"

#include <string>

namespace nimbrel::shell {

void ClearWorkArea(Console& con) {
    Screen& s = con.screen;
    const std::string blanks(79, ' ');
    s.At(7, 1);
    for (int row = 7; row <= 23; ++row) s.Line(blanks);
    // Row 24 gets its blanks without a line end, which would scroll rows 1 to 24 up.
    s.Write(blanks);
    s.At(7, 1);
    s.Color(1);
}

Key WaitForMenuKey(Console& con) {
    con.screen.Write(std::string(48, ' '));
    return con.keyboard.WaitKey();
}

void ContinuePrompt(Console& con) {
    con.screen.Color(0);
    con.screen.Line();
    con.screen.Line("                        Press any key to continue...");
    con.keyboard.WaitKey();
    con.screen.Color(1);
}

MenuEntry ReturnToMenu(Console& con) {
    con.screen.LineEnd();
    con.screen.Color(0);
    con.screen.At(22, 18);
    con.screen.Line("  Press any key to return to menu...");
    con.keyboard.WaitKey();
    con.screen.Color(1);
    ClearWorkArea(con);
    return MenuEntry::MenuLines;
}

void InvalidChoice(Console& con) {
    con.screen.Beep();
    con.screen.Color(4);
    con.screen.At(24, 22);
    con.screen.Write("Choose one of the available options.");
    con.keyboard.Pause(2);
}

void DrawTitleBox(Console& con) {
    Screen& s = con.screen;
    const std::string rule = [] {
        std::string r;
        for (int i = 0; i < 78; ++i) r += '\xCD';
        return r;
    }();
    s.Clear();
    s.Color(1, 7, 8);
    // Color affects only later writing, so this second clearing is what turns the whole screen
    // grey.
    s.Clear();
    // Row 1.
    s.Write("\xC9" + rule + "\xBB");
    // Row 2.
    s.Write("\xBA");
    // Blanks run to column 79; the border then fills column 80 and wraps to the next row.
    s.Tab(80);
    s.Write("\xBA");
    // Row 3: the title.
    s.Write("\xBA");
    s.Color(6);
    s.Tab(16);
    s.Write(std::string("Nimbrel - version ") + kVersionText);
    s.Color(1);
    s.Tab(80);
    s.Write("\xBA");
    // Row 4: the maker's line, columns 2 to 72.
    s.Write("\xBA");
    s.Color(6);
    std::string maker = "               Weather at home, from Nimbrel Weatherworks of Millbrook";
    maker.resize(71, ' ');
    s.Write(maker);
    s.Color(1);
    s.Tab(80);
    s.Write("\xBA");
    // The border has just wrapped, so this line end is absorbed and leaves no empty row.
    s.LineEnd();
    // Row 5.
    s.Write("\xBA");
    s.Tab(80);
    s.Write("\xBA");
    // Row 6.
    s.Write("\xC8" + rule + "\xBC");
}

}  // namespace nimbrel::shell
