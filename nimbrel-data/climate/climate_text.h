#pragma once
// What the text forms of the climate answers share: the units' labels, each kind of figure at the precision it is
// entered in (whole degrees, 0.01 in or 0.1 mm, 0.01 inHg or 0.1 mb) or, for means, a tenth more, and columns.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/climate/thresholds.h"
#include "values/civil_date.h"

namespace nimbrel::companion::climate {

// "°F" or "°C", "in" or "mm", "inHg" or "mb"; all three: "°F, in, inHg".
std::string_view TemperatureLabel(UnitSystem units);
std::string_view AmountLabel(UnitSystem units);
std::string_view PressureLabel(UnitSystem units);
std::string UnitsLine(UnitSystem units);

inline constexpr std::string_view kNone = "--";  // a figure that does not exist

std::string Whole(double value);                       // "34", "-3"
std::string Tenths(double value);                      // "27.5"
std::string Amount(double value, UnitSystem units);    // "0.25" in, "6.4" mm
std::string Pressure(double value, UnitSystem units);  // "30.12" inHg, "1013.2" mb
// With a sign: "+1.2", "-0.40", "0.0".
std::string SignedTenths(double value);
std::string SignedAmount(double value, UnitSystem units);
// The figure, or kNone.
std::string OrNone(const std::optional<double>& value, std::string (*format)(double));

// `text` (ASCII) with blanks before it up to `width`.
std::string Right(std::string_view text, size_t width);

// "JAN" for 1, and so on.
std::string_view MonthAbbreviation(int month);
// "January" for 1, and so on.
std::string_view MonthName(int month);
// "1 January"
std::string DayAndMonth(values::CivilDate date);

// `items` joined by ", " after `lead`, in lines of at most `width` characters, those after the first starting with
// as many blanks as `lead` is wide (`lead` is ASCII).
std::string Wrapped(std::string_view lead, const std::vector<std::string>& items, size_t width = 79);

}  // namespace nimbrel::companion::climate
