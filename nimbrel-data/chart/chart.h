#pragma once
// The data of a chart of the weather log, as plain values: one or more months of days, already converted by the
// caller into one unit system, with the title the caller composed. The text and file forms draw the same request.
#include <string>
#include <string_view>
#include <vector>

#include "values/unit_system.h"

namespace nimbrel::chart {

// One day of the log. A value that is not finite (NaN, infinity) is left out of its line or column; a
// precipitation below zero is drawn as none.
struct ChartDay {
    int day = 0;  // day of the month, 1 to 31; a day outside that range is left out
    double high = 0;
    double low = 0;
    double precipitation = 0;
    double barometer = 0;
    bool snow = false;  // the precipitation fell as snow: drawn apart from rain, with a legend entry of its own
};

struct ChartMonth {
    int month = 1;               // 1 to 12
    int year = 0;                // as the month file's name holds it
    std::vector<ChartDay> days;  // in any order; days may be missing (the first of two with one number is drawn)
};

// The labels of a unit system's units on axes and legends: "°F" or "°C", "in" or "mm", "inHg" or "mb".
std::string_view TemperatureLabel(values::UnitSystem units);
std::string_view PrecipitationLabel(values::UnitSystem units);
std::string_view BarometerLabel(values::UnitSystem units);

// Several months side by side, each with its own time axis, or one after another along one time axis.
enum class MonthLayout { Panels, Joined };

struct ChartRequest {
    std::string title;  // UTF-8; control characters and invalid bytes are shown as U+FFFD
    std::vector<ChartMonth> months;
    values::UnitSystem units = values::UnitSystem::American;
    bool barometer = false;  // a third panel with the barometer
    MonthLayout layout = MonthLayout::Panels;
};

// Whether some day of the request had snow (a precipitation above zero that fell as snow): the legend then names
// snow beside the precipitation.
bool AnySnow(const ChartRequest& request);

// "Jan" and "January" for 1 and so on; "?" for a number outside 1 to 12.
std::string_view MonthAbbreviation(int month);
std::string_view MonthName(int month);
// The calendar length of the month (Gregorian leap years); 31 for a number outside 1 to 12.
int CalendarDays(int month, int year);

}  // namespace nimbrel::chart
