#include "shell/dialogue.h"

namespace nimbrel::shell {

char ChooseKey(Keyboard& keyboard, std::string_view choices, EscapeKey escape) {
    for (;;) {
        const char key = Upper(keyboard.ReadKey());
        if (key == kEscape && escape == EscapeKey::Taken) return key;
        if (choices.find(key) != std::string_view::npos) return key;
    }
}

char AskUnitSystem(Console& con, std::string_view shown, UnitSystem& units, EscapeKey escape) {
    Screen& s = con.screen;
    s.Write("     Do you want to use the M)etric, or the A)merican standard : ");
    s.NextZone();
    s.Write(shown);
    s.LineEnd();
    s.Line();
    const char key = ChooseKey(con.keyboard, "AM", escape);
    units = SystemOfKey(key);
    return key;
}

bool AnswerIs(std::string_view answer, char letter) { return answer.size() == 1 && Upper(answer[0]) == letter; }

}  // namespace nimbrel::shell
