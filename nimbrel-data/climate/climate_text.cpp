#include "nimbrel-data/climate/climate_text.h"

#include "log/records/month_naming.h"
#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion::climate {

std::string_view TemperatureLabel(UnitSystem units) { return chart::TemperatureLabel(units); }
std::string_view AmountLabel(UnitSystem units) { return chart::PrecipitationLabel(units); }
std::string_view PressureLabel(UnitSystem units) { return chart::BarometerLabel(units); }

std::string UnitsLine(UnitSystem units) {
    return std::string(TemperatureLabel(units)) + ", " + std::string(AmountLabel(units)) + ", " +
           std::string(PressureLabel(units));
}

std::string Whole(double value) { return Fixed(value, 0); }
std::string Tenths(double value) { return Fixed(value, 1); }
std::string Amount(double value, UnitSystem units) { return Fixed(value, units == UnitSystem::Metric ? 1 : 2); }
std::string Pressure(double value, UnitSystem units) { return Fixed(value, units == UnitSystem::Metric ? 1 : 2); }

namespace {

std::string WithSign(std::string text) {
    return text[0] == '-' || text.find_first_not_of("0.") == std::string::npos ? text : "+" + text;
}

}  // namespace

std::string SignedTenths(double value) { return WithSign(Tenths(value)); }
std::string SignedAmount(double value, UnitSystem units) { return WithSign(Amount(value, units)); }

std::string OrNone(const std::optional<double>& value, std::string (*format)(double)) {
    return value ? format(*value) : std::string(kNone);
}

std::string Right(std::string_view text, size_t width) {
    std::string out(text.size() < width ? width - text.size() : 0, ' ');
    return out.append(text);
}

std::string_view MonthAbbreviation(int month) { return weatherlog::MonthNameTable(month).abbreviation; }
std::string_view MonthName(int month) { return weatherlog::MonthNameTable(month).fullName; }

std::string DayAndMonth(values::CivilDate date) {
    return std::to_string(date.day) + " " + std::string(MonthName(date.month));
}

std::string Wrapped(std::string_view lead, const std::vector<std::string>& items, size_t width) {
    std::string text(lead), line(lead);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
        if (line.size() > lead.size() && line.size() + 1 + item.size() > width) {
            text += "\n";
            line = std::string(lead.size(), ' ');
            text += line;
        } else if (line.size() > lead.size()) {
            text += " ", line += " ";
        }
        text += item, line += item;
    }
    return text;
}

}  // namespace nimbrel::companion::climate
