#pragma once
// The dialogue kit: the questions the screens ask the same way.
#include <optional>
#include <string_view>

#include "console/console.h"
#include "values/unit_system.h"

namespace nimbrel::kit {

// Whether Escape is among the keys a question takes.
enum class EscapeKey { Ignored, Taken };

// Reads single keys, each upper-cased, until one is among `choices` (or is Escape, when Escape is taken), and
// returns it; every other key, those without a character included, passes without a sign.
char ChooseKey(console::Keyboard& keyboard, std::string_view choices, EscapeKey escape = EscapeKey::Ignored);

// What the unit questions of the run have left, one value for the whole run that the forecast and the weather log
// share: nothing before the first answer, the system answered, or Escape when it left the forecast's question. The
// month report leaves the system of its rows in it too. The next unit question shows it after itself.
class UnitAnswer {
public:
    constexpr UnitAnswer() = default;
    constexpr UnitAnswer(values::UnitSystem units) : units_(units) {}
    static constexpr UnitAnswer Escape() {
        UnitAnswer escape;
        escape.escape_ = true;
        return escape;
    }

    // The system answered; nothing before the first answer and after an Escape.
    constexpr std::optional<values::UnitSystem> Units() const { return units_; }
    constexpr bool IsEscape() const { return escape_; }
    // What a unit question shows after itself: "A", "M", the Escape character, or nothing.
    std::string_view Shown() const;
    bool operator==(const UnitAnswer&) const = default;

private:
    std::optional<values::UnitSystem> units_;
    bool escape_ = false;
};

// The unit question of the forecast and of the weather log, at the cursor: the question, `shown` in the next print
// zone (what the last answer left, or blanks), the line end and an empty line; then a key, 'A' or 'M' (or Escape,
// when taken), whose answer is returned.
UnitAnswer AskUnitSystem(console::Console& con, std::string_view shown, EscapeKey escape = EscapeKey::Ignored);

// True when a text entry's answer is the letter `letter` alone, in either case.
bool AnswerIs(std::string_view answer, char letter);
// The yes test of the print questions and the like: "y" or "Y".
inline bool IsYes(std::string_view answer) { return AnswerIs(answer, 'Y'); }

}  // namespace nimbrel::kit
