#pragma once
// The days of a month in a station logger's SQLite database (import --weewx), read only:
//
//     archive               dateTime (seconds since 1970 UTC), usUnits, outTemp, outHumidity: every reading
//     archive_day_outTemp   dateTime (the day's local midnight), min, max
//     archive_day_barometer dateTime, sum, count: the day's mean is sum / count
//     archive_day_rain      dateTime, sum
//
// usUnits is the database's unit system: 1 US (F, inches of mercury, inches), 16 METRIC (C, millibars, cm of rain)
// or 17 METRICWX (C, millibars, mm). A day's high and low are the summary's max and min; the dry bulb is the
// reading of outTemp nearest the chosen hour of that day, within two hours of it, and the wet bulb is worked out
// from that reading's temperature and humidity by Stull's fit (never above the dry bulb). The database holds no
// cloud cover and no snow: each day takes the cloud cover given, and "N".
//
// Every cell read must be a number (INTEGER or REAL; NULL is a value missing) and every time one of the years
// -999 to 9999; a day of the month has at most one row in each summary table. Anything else is a problem of the
// database as a whole, and no day is given.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/logbook/month_import.h"
#include "values/unit_system.h"

namespace nimbrel::companion {

struct StationRequest {
    std::string path;
    int month = 1;
    int year = 0;
    int hour = 12;  // local time of the dry and wet bulb readings, 0 to 23
    int16_t cloudCover = 0;
    std::optional<values::UnitSystem> into;  // the records' unit system; by default the database's
};

struct StationDays {
    IncomingMonth month;                // the days of the month that archive_day_outTemp holds and that could be made
    std::vector<std::string> refusals;  // "1992-07-12: wet bulb 48 above the dry bulb 47": values no day entry takes
    std::vector<std::string> warnings;  // values the day entry takes that no weather has, stored as they are
    std::string problem;                // the database as a whole cannot be read ("no table archive_day_rain")
};

// Reads the month in the time zone in force (local midnights and hours).
StationDays DaysFromStation(const StationRequest& request);

}  // namespace nimbrel::companion
