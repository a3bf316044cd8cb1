#include "nimbrel-data/climate/records_forms.h"

#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/common/conventions.h"
#include "values/unit_system.h"

namespace nimbrel::companion::climate {

using nlohmann::ordered_json;

namespace {

struct Names {
    std::string_view key, name;
};
constexpr std::array<Names, kRecordKinds.size()> kNames = {{
    {"highest_high", "Highest high"},
    {"lowest_low", "Lowest low"},
    {"highest_low", "Highest low"},
    {"lowest_high", "Lowest high"},
    {"greatest_range", "Greatest daily range"},
    {"wettest_day", "Wettest day"},
    {"wettest_month", "Wettest month"},
    {"driest_month", "Driest month"},
    {"most_snow_days", "Most snow days in a month"},
    {"highest_barometer", "Highest barometer"},
    {"lowest_barometer", "Lowest barometer"},
}};

std::string Block(const Records& records, UnitSystem u) {
    std::string text;
    for (RecordKind kind : kRecordKinds) {
        const std::optional<Record>& r = records[kind];
        const std::string lead = Padded(std::string(RecordName(kind)), 27) +
                                 Right(r ? ValueText(kind, r->value, u) : std::string(kNone), 12) + "  ";
        std::vector<std::string> dates;
        if (r)
            for (const values::CivilDate& date : r->when) dates.push_back(DateOf(kind, date));
        text += (r ? Wrapped(lead, dates) : lead.substr(0, lead.find_last_not_of(' ') + 1)) + "\n";
    }
    return text;
}

std::string ScopeKey(const RecordsReport& r) {
    auto two = [](int month) { return (month < 10 ? "0" : "") + std::to_string(month); };
    if (r.year && r.calendarMonth) return values::IsoMonth({*r.year, *r.calendarMonth, 1});
    if (r.year) return std::to_string(*r.year);
    if (r.calendarMonth) return "--" + two(*r.calendarMonth);
    return "all";
}

std::string ScopeText(const RecordsReport& r) {
    if (r.year && r.calendarMonth) return std::string(MonthName(*r.calendarMonth)) + " " + std::to_string(*r.year);
    if (r.year) return std::to_string(*r.year);
    if (r.calendarMonth) return std::string(MonthName(*r.calendarMonth)) + " of every year";
    return "all the log";
}

ordered_json RecordJson(RecordKind kind, const std::optional<Record>& r) {
    if (!r) return nullptr;
    ordered_json dates = ordered_json::array();
    for (const values::CivilDate& date : r->when) dates.push_back(DateOf(kind, date));
    return {{"value", r->value}, {"dates", dates}};
}

void AddRecords(ordered_json& json, const Records& records) {
    for (RecordKind kind : kRecordKinds) json[std::string(RecordKey(kind))] = RecordJson(kind, records[kind]);
}

}  // namespace

std::string DateOf(RecordKind kind, values::CivilDate date) {
    return OfMonths(kind) ? values::IsoMonth(date) : values::IsoDate(date);
}

std::string ValueText(RecordKind kind, double value, UnitSystem u) {
    switch (kind) {
        case RecordKind::WettestDay:
        case RecordKind::WettestMonth:
        case RecordKind::DriestMonth: return Amount(value, u) + " " + std::string(AmountLabel(u));
        case RecordKind::MostSnowDays: return Whole(value) + (value == 1 ? " day" : " days");
        case RecordKind::HighestBarometer:
        case RecordKind::LowestBarometer: return Pressure(value, u) + " " + std::string(PressureLabel(u));
        default: return Whole(value) + " " + std::string(TemperatureLabel(u));
    }
}

std::string_view RecordKey(RecordKind kind) { return kNames[static_cast<size_t>(kind)].key; }
std::string_view RecordName(RecordKind kind) { return kNames[static_cast<size_t>(kind)].name; }

std::string RecordsText(const RecordsReport& report) {
    std::string text = "RECORDS of " + ScopeText(report) + "\nPlace: " + report.place +
                       "\nUnits: " + UnitsLine(report.units) +
                       "\nMonth records are of complete months; every date of a tie is listed.\n\n";
    text += Block(report.records, report.units);
    if (report.calendarMonths)
        for (int m = 1; m <= 12; ++m)
            text += "\n" + Upper(MonthName(m)) + "\n" + Block((*report.calendarMonths)[m - 1], report.units);
    return text;
}

ordered_json RecordsJson(const RecordsReport& report) {
    ordered_json json = {
        {"units", values::UnitName(report.units)}, {"place", report.place}, {"scope", ScopeKey(report)}};
    AddRecords(json, report.records);
    if (report.calendarMonths) {
        ordered_json months = ordered_json::array();
        for (int m = 1; m <= 12; ++m) {
            ordered_json month = {{"month", m}};
            AddRecords(month, (*report.calendarMonths)[m - 1]);
            months.push_back(month);
        }
        json["calendar_months"] = months;
    }
    return json;
}

}  // namespace nimbrel::companion::climate
