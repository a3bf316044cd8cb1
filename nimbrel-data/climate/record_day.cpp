#include "nimbrel-data/climate/record_day.h"

#include <cmath>

#include "calc/psychrometer.h"
#include "calc/relative_humidity.h"
#include "nimbrel-data/logbook/day_units.h"

namespace nimbrel::companion::climate {

namespace {

// The relative humidity of the two bulbs as the program's calculator gives it, when it takes them.
std::optional<int> RelativeHumidity(const weatherlog::DayRecord& record) {
    const Readings bulbs = Converted(ReadingsOf(record), weatherlog::UnitSystemOf(record), UnitSystem::American);
    const long dry = std::lround(bulbs.dryBulb), wet = std::lround(bulbs.wetBulb);
    if (calc::CheckPsychrometer(static_cast<int>(dry), static_cast<int>(wet)) != calc::PsychrometerCheck::Accepted)
        return std::nullopt;
    return calc::HumidityPercent(static_cast<int>(dry), static_cast<int>(wet));
}

}  // namespace

Day DayOfRecord(const weatherlog::DayRecord& record, int number, UnitSystem units) {
    Readings stored = ReadingsOf(record);
    stored.barometer = AsEntered(record.barometer);
    stored.precipitation = AsEntered(record.precipitation);
    const Readings r = Converted(stored, weatherlog::UnitSystemOf(record), units);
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
