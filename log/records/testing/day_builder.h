#pragma once
// A day record from its readings, for the tests of whatever reads or writes month files.
#include <cstdint>

#include "log/records/day_record.h"

namespace nimbrel::weatherlog::testing {

inline DayRecord Day(int16_t day, int16_t high, int16_t low, float barometer, int16_t dry, int16_t wet,
                     float precipitation, char snow, int16_t cloud) {
    DayRecord d;
    d.day = day;
    d.highTemp = high;
    d.lowTemp = low;
    d.barometer = barometer;
    d.dryBulb = dry;
    d.wetBulb = wet;
    d.precipitation = precipitation;
    d.snow = snow;
    d.cloudCover = cloud;
    return d;
}

}  // namespace nimbrel::weatherlog::testing
