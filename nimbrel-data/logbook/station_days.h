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
// reading of outTemp nearest the chosen hour of that day, within 60 minutes of it, and the wet bulb is worked out
// from that reading's temperature and humidity by Stull's fit (never above the dry bulb). The database holds no
// cloud cover and no snow: each day takes the cloud cover given, and "N".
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
    std::vector<IncomingDay> days;      // the days of the month found in archive_day_outTemp, in date order
    std::vector<std::string> refusals;  // "1992-07-12: no reading of outTemp and outHumidity within an hour of 12:00"
    std::string problem;                // the database as a whole cannot be read ("no table archive_day_rain")
};

// Reads the month in the time zone in force (local midnights and hours).
StationDays DaysFromStation(const StationRequest& request);

}  // namespace nimbrel::companion
