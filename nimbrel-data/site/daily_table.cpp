#include "nimbrel-data/site/daily_table.h"

#include "nimbrel-data/climate/climate_text.h"

namespace nimbrel::companion::site {

Table DailyTable(const climate::MonthSummary& month, const climate::SummaryHeading& heading) {
    using namespace climate;
    const UnitSystem units = heading.units;
    Table table;
    table.id = "daily";
    table.caption = "Daily observations (" + UnitsLine(units) + ", % relative humidity and cloud cover)";
    table.header = {"DAY", "HIGH", "LOW", "MEAN", "HDD", "CDD", "PRECIP", "SNOW", "BARO", "RH", "CLOUD"};
    const int length = month.totals.daysInMonth;
    for (int day = 1; day <= length; ++day) table.rows.push_back({{std::to_string(day), ""}});
    for (const Day& d : month.days) {
        if (d.day < 1 || d.day > length) continue;
        const double mean = MeanOf(d);
        for (std::string text :
             {Whole(d.high), Whole(d.low), Tenths(mean), Tenths(HeatingDegreeDays(mean, heading.bases.heating)),
              Tenths(CoolingDegreeDays(mean, heading.bases.cooling)), Amount(d.precipitation, units),
              std::string(d.snow ? "Y" : ""), Pressure(d.barometer, units),
              d.relativeHumidity ? std::to_string(*d.relativeHumidity) : std::string(),
              std::to_string(d.cloudCover)})
            table.rows[static_cast<size_t>(d.day - 1)].push_back({std::move(text), ""});
    }
    return table;
}

}  // namespace nimbrel::companion::site
