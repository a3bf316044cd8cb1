#include "nimbrel-data/climate/records.h"

namespace nimbrel::companion::climate {

namespace {

Direction DirectionOf(RecordKind kind) {
    switch (kind) {
        case RecordKind::LowestLow:
        case RecordKind::LowestHigh:
        case RecordKind::DriestMonth:
        case RecordKind::LowestBarometer: return Direction::Lowest;
        default: return Direction::Highest;
    }
}

}  // namespace

bool OfMonths(RecordKind kind) {
    return kind == RecordKind::WettestMonth || kind == RecordKind::DriestMonth || kind == RecordKind::MostSnowDays;
}

void RecordsBuilder::Consider(RecordKind kind, double value, CivilDate date) {
    climate::Consider(records_.of[static_cast<size_t>(kind)], DirectionOf(kind), value, date);
}

void RecordsBuilder::Add(CivilDate date, const Day& day) {
    Consider(RecordKind::HighestHigh, day.high, date);
    Consider(RecordKind::LowestLow, day.low, date);
    Consider(RecordKind::HighestLow, day.low, date);
    Consider(RecordKind::LowestHigh, day.high, date);
    Consider(RecordKind::GreatestRange, day.high - day.low, date);
    if (!DryDay(day.precipitation, units_)) Consider(RecordKind::WettestDay, day.precipitation, date);
    Consider(RecordKind::HighestBarometer, day.barometer, date);
    Consider(RecordKind::LowestBarometer, day.barometer, date);
}

void RecordsBuilder::Add(const MonthTotals& month) {
    if (!QualifiesForPrecipitation(month)) return;
    const CivilDate date{month.year, month.month, 1};
    if (!DryDay(month.precipitation, units_)) Consider(RecordKind::WettestMonth, month.precipitation, date);
    Consider(RecordKind::DriestMonth, month.precipitation, date);
    if (month.snowDays > 0) Consider(RecordKind::MostSnowDays, month.snowDays, date);
}

}  // namespace nimbrel::companion::climate
