#pragma once
// The dialogue kit: the questions the screens ask the same way.
#include <string_view>

#include "console/console.h"
#include "values/unit_system.h"

namespace nimbrel::kit {

// Whether Escape is among the keys a question takes.
enum class EscapeKey { Ignored, Taken };

// Reads single keys, each upper-cased, until one is among `choices` (or is Escape, when Escape is taken), and
// returns it; every other key, those without a character included, passes without a sign.
char ChooseKey(console::Keyboard& keyboard, std::string_view choices, EscapeKey escape = EscapeKey::Ignored);

// The unit question of the forecast and of the weather log, at the cursor: the question, `shown` in the next print
// zone (the letter of the system in force, or blanks), the line end and an empty line; then a key, 'A' or 'M' (or
// Escape, when taken), which becomes `units` and is returned.
char AskUnitSystem(console::Console& con, std::string_view shown, values::UnitSystem& units,
                   EscapeKey escape = EscapeKey::Ignored);

// True when a text entry's answer is the letter `letter` alone, in either case.
bool AnswerIs(std::string_view answer, char letter);
// The yes test of the print questions and the like: "y" or "Y".
inline bool IsYes(std::string_view answer) { return AnswerIs(answer, 'Y'); }

}  // namespace nimbrel::kit
