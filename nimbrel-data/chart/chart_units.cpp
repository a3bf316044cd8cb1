#include "nimbrel-data/chart/chart_units.h"

namespace nimbrel::companion {

namespace {

using chart::PrecipitationUnit;
using chart::PressureUnit;
using chart::TemperatureUnit;

// The forecast's factors between inches of mercury and millibars.
constexpr float kMillibarsPerInch = 33.863864f;
constexpr float kInchesPerThousandMillibars = 29.53f;
constexpr double kMillimetresPerInch = 25.4;

double Temperature(double value, TemperatureUnit from, TemperatureUnit to) {
    if (from == to) return value;
    return to == TemperatureUnit::Celsius ? (value - 32) * 5 / 9 : value * 9 / 5 + 32;
}

double Precipitation(double value, PrecipitationUnit from, PrecipitationUnit to) {
    if (from == to) return value;
    return to == PrecipitationUnit::Millimetres ? value * kMillimetresPerInch : value / kMillimetresPerInch;
}

double Pressure(double value, PressureUnit from, PressureUnit to) {
    if (from == to) return value;
    return to == PressureUnit::Millibars ? value * static_cast<double>(kMillibarsPerInch)
                                         : value * static_cast<double>(kInchesPerThousandMillibars) / 1000;
}

bool Metric(const weatherlog::DayRecord& day) { return weatherlog::UnitSystemOf(day) == "M"; }

}  // namespace

chart::Units UnitsOf(const weatherlog::DayRecord& day) {
    return Metric(day) ? chart::kMetricUnits : chart::kAmericanUnits;
}

chart::Units MostUsedUnits(const std::vector<LogMonth>& months) {
    int metric = 0, american = 0;
    const weatherlog::DayRecord* first = nullptr;
    for (const LogMonth& month : months)
        for (const weatherlog::DayRecord& day : month.days) {
            if (first == nullptr) first = &day;
            ++(Metric(day) ? metric : american);
        }
    if (metric == american) return first != nullptr ? UnitsOf(*first) : chart::kAmericanUnits;
    return metric > american ? chart::kMetricUnits : chart::kAmericanUnits;
}

chart::ChartDay ChartDayOf(const weatherlog::DayRecord& record, int day, chart::Units units) {
    const chart::Units from = UnitsOf(record);
    return {day,
            Temperature(record.highTemp, from.temperature, units.temperature),
            Temperature(record.lowTemp, from.temperature, units.temperature),
            Precipitation(record.precipitation, from.precipitation, units.precipitation),
            Pressure(record.barometer, from.barometer, units.barometer)};
}

}  // namespace nimbrel::companion
