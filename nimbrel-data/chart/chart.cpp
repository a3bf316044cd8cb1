#include "nimbrel-data/chart/chart.h"

#include <array>
#include <cmath>

namespace nimbrel::chart {
namespace {

struct MonthText {
    std::string_view abbreviation;
    std::string_view name;
};
constexpr std::array<MonthText, 12> kMonths{{{"Jan", "January"},
                                             {"Feb", "February"},
                                             {"Mar", "March"},
                                             {"Apr", "April"},
                                             {"May", "May"},
                                             {"Jun", "June"},
                                             {"Jul", "July"},
                                             {"Aug", "August"},
                                             {"Sep", "September"},
                                             {"Oct", "October"},
                                             {"Nov", "November"},
                                             {"Dec", "December"}}};

bool ValidMonth(int month) { return month >= 1 && month <= 12; }

}  // namespace

std::string_view TemperatureLabel(values::UnitSystem units) {
    return units == values::UnitSystem::American ? "°F" : "°C";
}
std::string_view PrecipitationLabel(values::UnitSystem units) {
    return units == values::UnitSystem::American ? "in" : "mm";
}
std::string_view BarometerLabel(values::UnitSystem units) {
    return units == values::UnitSystem::American ? "inHg" : "mb";
}

bool AnySnow(const ChartRequest& request) {
    for (const ChartMonth& month : request.months)
        for (const ChartDay& day : month.days)
            if (day.snow && day.precipitation > 0 && std::isfinite(day.precipitation)) return true;
    return false;
}

std::string_view MonthAbbreviation(int month) { return ValidMonth(month) ? kMonths[month - 1].abbreviation : "?"; }
std::string_view MonthName(int month) { return ValidMonth(month) ? kMonths[month - 1].name : "?"; }

int CalendarDays(int month, int year) {
    constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!ValidMonth(month)) return 31;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

}  // namespace nimbrel::chart
