#include "nimbrel-data/site/daily_table.h"

#include "nimbrel-data/logbook/day_units.h"
#include "nimbrel-data/site/figures.h"

namespace nimbrel::companion::site {

namespace {

values::UnitSystem SystemOf(const chart::Units& units) {
    return units.temperature == chart::TemperatureUnit::Celsius ? values::UnitSystem::Metric
                                                                : values::UnitSystem::American;
}

}  // namespace

std::vector<DayRow> DayRowsOf(const LogMonth& month, const chart::Units& units) {
    std::vector<DayRow> rows;
    const int days = chart::CalendarDays(month.file.month, month.file.year);
    for (size_t n = 0; n < month.days.size() && n < static_cast<size_t>(days); ++n) {
        const weatherlog::DayRecord& record = month.days[n];
        const Readings r = Converted(ReadingsOf(record), weatherlog::UnitSystemOf(record), SystemOf(units));
        DayRow row;
        row.day = static_cast<int>(n + 1);
        row.high = r.high, row.low = r.low, row.precipitation = r.precipitation, row.barometer = r.barometer;
        row.snow = record.snow == 'Y';
        row.cloud = record.cloudCover;
        rows.push_back(row);
    }
    return rows;
}

Table DailyTable(int year, int month, const std::vector<DayRow>& days, const chart::Units& units) {
    Table table;
    table.id = "daily";
    table.caption = "Daily observations (" + std::string(chart::Label(units.temperature)) + ", " +
                    std::string(chart::Label(units.precipitation)) + ", " +
                    std::string(chart::Label(units.barometer)) + ", % relative humidity and cloud cover)";
    table.header = {"DAY", "HIGH", "LOW", "MEAN", "HDD", "CDD", "PRECIP", "SNOW", "BARO", "RH", "CLOUD"};
    const int length = chart::CalendarDays(month, year);
    table.rows.resize(static_cast<size_t>(length));
    for (int day = 1; day <= length; ++day) table.rows[static_cast<size_t>(day - 1)] = {{std::to_string(day), ""}};
    for (const DayRow& d : days) {
        if (d.day < 1 || d.day > length) continue;
        std::vector<Cell>& row = table.rows[static_cast<size_t>(d.day - 1)];
        if (row.size() > 1) continue;  // the first of two with one number
        for (std::string text : {Degrees(d.high), Degrees(d.low), Maybe(Tenths, d.mean), Maybe(Tenths, d.hdd),
                                 Maybe(Tenths, d.cdd), Precipitation(d.precipitation, units),
                                 std::string(d.snow ? "Y" : ""), Barometer(d.barometer, units),
                                 Maybe(Percent, d.humidity), Percent(d.cloud)})
            row.push_back({std::move(text), ""});
    }
    return table;
}

}  // namespace nimbrel::companion::site
