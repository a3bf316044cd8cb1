#include <string>
#include <string_view>

#include "calc/calculators.h"
#include "calc/formulas/conversion.h"
#include "calc/raised_overflow.h"
#include "kit/routines.h"

namespace nimbrel::calc {

using console::Console;
using console::Screen;
using kit::MenuEntry;

namespace {

constexpr char kDegree[] = "\xF8";

// Asks for one whole number on row 10 and shows it converted on row 12, in red: 22 blanks, the reading, the degree
// sign, `joint` (the unit and the word between), the result, the degree sign and `toUnit`.
template <typename Convert>
MenuEntry ConversionScreen(Console& con, std::string_view prompt, std::string_view joint, std::string_view toUnit,
                           Convert convert) {
    Screen& s = con.screen;
    kit::ClearWorkArea(con.screen);
    s.Line();
    s.Line();
    s.Line();
    const int16_t from = con.keyboard.EnterWhole(prompt);
    const int16_t to = convert(from);
    s.Line();
    s.Color(console::Colour::Red);
    s.Write(std::string(22, ' '));
    s.Number(from);
    s.Write(std::string(kDegree) + std::string(joint));
    s.Number(to);
    s.Line(std::string(kDegree) + std::string(toUnit));
    return kit::ReturnToMenu(con);
}

}  // namespace

MenuEntry CelsiusToFahrenheit(Console& con) {
    return ConversionScreen(con, "                       Enter degrees Celsius: ", "C equals", "F",
                            [&con](int16_t celsius) { return RaisedOverflow(con, FahrenheitFromCelsius(celsius)); });
}

MenuEntry FahrenheitToCelsius(Console& con) {
    return ConversionScreen(con, "                       Enter degrees F: ", "F EQUALS", "C", CelsiusFromFahrenheit);
}

}  // namespace nimbrel::calc
