#include "nimbrel-data/climate/records_of_log.h"

#include "nimbrel-data/climate/month_totals.h"

namespace nimbrel::companion::climate {

RecordsOfLog::RecordsOfLog(UnitSystem units)
    : units_(units),
      all_(units),
      byMonth_{RecordsBuilder(units), RecordsBuilder(units), RecordsBuilder(units), RecordsBuilder(units),
               RecordsBuilder(units), RecordsBuilder(units), RecordsBuilder(units), RecordsBuilder(units),
               RecordsBuilder(units), RecordsBuilder(units), RecordsBuilder(units), RecordsBuilder(units)} {}

void RecordsOfLog::Add(const MonthDays& month) {
    RecordsBuilder& calendar = byMonth_[static_cast<size_t>(month.month - 1)];
    for (const Day& day : month.days) {
        all_.Add({month.year, month.month, day.day}, day);
        calendar.Add({month.year, month.month, day.day}, day);
    }
    const MonthTotals totals = SummariseMonth(month.year, month.month, month.days, units_, DefaultBases(units_));
    all_.Add(totals);
    calendar.Add(totals);
    recorded_ += totals.daysRecorded;
}

std::array<Records, 12> RecordsOfLog::ByCalendarMonth() const {
    std::array<Records, 12> records;
    for (size_t m = 0; m < 12; ++m) records[m] = byMonth_[m].Result();
    return records;
}

}  // namespace nimbrel::companion::climate
