#include "nimbrel-data/forecast/hindcast_readings.h"

#include <cmath>

#include "console/number_format.h"
#include "forecast/rules/barometer.h"
#include "forecast/rules/zambretti.h"
#include "nimbrel-data/forecast/verification.h"
#include "values/conversions.h"

namespace nimbrel::companion {

namespace {

using forecast::Observation;
using values::UnitSystem;
using weatherlog::DayRecord;

// The barometer of a day as the forecast's dialogue takes it (inches to the hundredth, whole millibars); nothing
// where the dialogue would refuse it.
std::optional<Observation> Barometer(const DayRecord& day, UnitSystem units) {
    Observation obs;
    if (units == UnitSystem::American) {
        obs.pressureInHg = std::round(static_cast<double>(day.barometer) * 100) / 100;
        if (!forecast::kInchesAccepted.Holds(obs.pressureInHg)) return std::nullopt;
    } else {
        const std::optional<int16_t> mb = console::WholeNumber(day.barometer);
        if (!mb || !forecast::kMillibarsAccepted.Holds(*mb)) return std::nullopt;
        obs.pressureMb = *mb;
    }
    return obs;
}

// The change from the day before, in hundredths of an inch or tenths of a millibar as `units` says.
long Change(const DayRecord& day, const DayRecord& before, UnitSystem units) {
    const bool metric = units == UnitSystem::Metric;
    double previous = before.barometer;
    if (weatherlog::UnitSystemOf(before) != units)
        previous = metric ? previous * values::kHectopascalsPerInchOfMercury
                          : previous / values::kHectopascalsPerInchOfMercury;
    const double scale = metric ? 10 : 100;
    return std::lround(static_cast<double>(day.barometer) * scale) - std::lround(previous * scale);
}

int16_t SkyOfCover(int cover, bool wet) {
    if (cover <= 10) return 1;
    if (cover <= 40) return 2;
    if (cover <= 70) return 3;
    return wet ? 5 : 4;
}

}  // namespace

std::optional<forecast::JournalEntry> HindcastEntry(std::string time, const DayRecord& day, const DayRecord* dayBefore,
                                                    int wind) {
    const UnitSystem units = weatherlog::UnitSystemOf(day);
    std::optional<Observation> obs = Barometer(day, units);
    if (!obs || !dayBefore || !Barometer(*dayBefore, weatherlog::UnitSystemOf(*dayBefore))) return std::nullopt;
    if (day.cloudCover < 0 || day.cloudCover > 100) return std::nullopt;

    const long change = Change(day, *dayBefore, units);
    const long rise = units == UnitSystem::Metric ? kRiseTenthsOfMillibar : kRiseHundredthsOfInch;
    obs->tendency = change >= rise ? 'R' : change <= -rise ? 'F' : 'S';
    obs->skyCondition = SkyOfCover(day.cloudCover, Wet(day));
    obs->temperature = day.highTemp;
    obs->windDirection = static_cast<int16_t>(wind);
    forecast::ConvertBarometer(*obs, units);
    return forecast::MakeJournalEntry(std::move(time), units, *obs, false);
}

}  // namespace nimbrel::companion
