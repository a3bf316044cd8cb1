#pragma once
// The log's records: the highest high, the lowest low, the highest low, the lowest high, the greatest daily range
// (high - low), the wettest day, the wettest and the driest complete month, the most snow days in a complete month,
// the highest and the lowest barometer, each with its value and every date that reached it.
//
//     RecordsBuilder all(units);
//     for each day: all.Add(date, day);  for each month: all.Add(monthTotals);
//     const std::optional<Record>& coldest = all.Result()[RecordKind::LowestLow];
#include <array>
#include <optional>
#include <string_view>

#include "nimbrel-data/climate/day_row.h"
#include "nimbrel-data/climate/extreme.h"
#include "nimbrel-data/climate/month_totals.h"
#include "values/civil_date.h"

namespace nimbrel::companion::climate {

using values::CivilDate;

enum class RecordKind {
    HighestHigh,
    LowestLow,
    HighestLow,
    LowestHigh,
    GreatestRange,
    WettestDay,
    WettestMonth,
    DriestMonth,
    MostSnowDays,
    HighestBarometer,
    LowestBarometer,
};
inline constexpr std::array kRecordKinds = {
    RecordKind::HighestHigh,   RecordKind::LowestLow,        RecordKind::HighestLow,      RecordKind::LowestHigh,
    RecordKind::GreatestRange, RecordKind::WettestDay,       RecordKind::WettestMonth,    RecordKind::DriestMonth,
    RecordKind::MostSnowDays,  RecordKind::HighestBarometer, RecordKind::LowestBarometer,
};
// Whether the record is one of complete months, its dates the first of each month; the others are of days.
bool OfMonths(RecordKind kind);

// The value (degrees, an amount, days, a pressure) and its dates, in the order added.
using Record = Extreme<CivilDate>;

struct Records {
    std::array<std::optional<Record>, kRecordKinds.size()> of;  // in the order of kRecordKinds
    const std::optional<Record>& operator[](RecordKind kind) const { return of[static_cast<size_t>(kind)]; }
};

class RecordsBuilder {
public:
    explicit RecordsBuilder(UnitSystem units) : units_(units) {}
    // A day recorded on `date`.
    void Add(CivilDate date, const Day& day);
    // A month's totals; only a complete month counts. The wettest day and month and the most snow days need more
    // than nothing: a day with precipitation, a month with some, a month with a snow day.
    void Add(const MonthTotals& month);
    const Records& Result() const { return records_; }

private:
    void Consider(RecordKind kind, double value, CivilDate date);
    UnitSystem units_;
    Records records_;
};

}  // namespace nimbrel::companion::climate
