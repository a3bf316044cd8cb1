#pragma once
// The records of a log read a month at a time (climate_log.h), as `records` reports them: over every month added,
// and for each calendar month among them.
#include <array>

#include "nimbrel-data/climate/climate_log.h"
#include "nimbrel-data/climate/records.h"

namespace nimbrel::companion::climate {

class RecordsOfLog {
public:
    explicit RecordsOfLog(UnitSystem units);
    // The days of a month of the log, each month once, in `units`.
    void Add(const MonthDays& month);
    int DaysRecorded() const { return recorded_; }
    const Records& All() const { return all_.Result(); }
    std::array<Records, 12> ByCalendarMonth() const;  // January first

private:
    UnitSystem units_;
    RecordsBuilder all_;
    std::array<RecordsBuilder, 12> byMonth_;
    int recorded_ = 0;
};

}  // namespace nimbrel::companion::climate
