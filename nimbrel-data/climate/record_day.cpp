#include "nimbrel-data/climate/record_day.h"

#include <cmath>

#include "calc/formulas/psychrometer.h"
#include "calc/formulas/relative_humidity.h"
#include "log/records/day_readings.h"
#include "nimbrel-data/logbook/day_units.h"

namespace nimbrel::companion::climate {

namespace {

// The relative humidity of the two bulbs as the program's calculator gives it, when it takes them.
std::optional<int> RelativeHumidity(const weatherlog::DayRecord& record) {
    const weatherlog::Readings bulbs = weatherlog::ReadingsIn(record, UnitSystem::American);
    const long dry = std::lround(bulbs.dryBulb), wet = std::lround(bulbs.wetBulb);
    if (calc::CheckPsychrometer(static_cast<int>(dry), static_cast<int>(wet)) != calc::PsychrometerCheck::Accepted)
        return std::nullopt;
    return calc::HumidityPercent(static_cast<int>(dry), static_cast<int>(wet));
}

}  // namespace

Day DayOfRecord(const weatherlog::DayRecord& record, int number, UnitSystem units) {
    weatherlog::Readings stored = weatherlog::ReadingsOf(record);
    stored.barometer = AsEntered(record.barometer);
    stored.precipitation = AsEntered(record.precipitation);
    const weatherlog::Readings r = weatherlog::Converted(stored, weatherlog::UnitSystemOf(record), units);
    Day day;
    day.day = number;
    day.high = r.high, day.low = r.low;
    day.precipitation = r.precipitation;
    day.snow = record.snow == 'Y';
    day.barometer = r.barometer;
    day.dryBulb = r.dryBulb, day.wetBulb = r.wetBulb;
    day.relativeHumidity = RelativeHumidity(record);
    day.cloudCover = record.cloudCover;
    return day;
}

}  // namespace nimbrel::companion::climate
