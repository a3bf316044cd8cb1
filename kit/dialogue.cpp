#include "kit/dialogue.h"

namespace nimbrel::kit {

char ChooseKey(console::Keyboard& keyboard, std::string_view choices, EscapeKey escape) {
    for (;;) {
        const char key = console::Upper(keyboard.ReadKey());
        if (key == console::kEscape && escape == EscapeKey::Taken) return key;
        if (choices.find(key) != std::string_view::npos) return key;
    }
}

std::string_view UnitAnswer::Shown() const {
    if (escape_) return "\x1b";
    return units_ ? values::Letter(*units_) : "";
}

UnitAnswer AskUnitSystem(console::Console& con, std::string_view shown, EscapeKey escape) {
    console::Screen& s = con.screen;
    s.Write("     Do you want to use the M)etric, or the A)merican standard : ");
    s.NextZone();
    s.Write(shown);
    s.LineEnd();
    s.Line();
    const char key = ChooseKey(con.keyboard, "AM", escape);
    if (key == console::kEscape) return UnitAnswer::Escape();
    return *values::SystemOfLetter(key);
}

bool AnswerIs(std::string_view answer, char letter) {
    return answer.size() == 1 && console::Upper(answer[0]) == letter;
}

}  // namespace nimbrel::kit
