#include "nimbrel-data/logbook/csv_days.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "console/cp437.h"
#include "console/number_format.h"
#include "console/utf8.h"
#include "log/records/day_checks.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/day_faults.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayRecord;

constexpr Column kRequired[] = {Column::High,    Column::Low,           Column::Barometer, Column::DryBulb,
                                Column::WetBulb, Column::Precipitation, Column::CloudCover};

std::string Quoted(std::string_view text) { return "'" + Shortened(text) + "'"; }

// A decimal number as the day entry takes one: a sign, digits with a point, an exponent; no "inf" or "nan".
std::optional<double> Decimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The fields of one row, each read and checked; what is wrong goes to `refusals`.
class RowReader {
public:
    RowReader(const CsvRow& row, const std::map<Column, size_t>& at, std::vector<RowRefusal>& refusals)
        : row_(row), at_(at), refusals_(refusals) {}

    bool Has(Column c) const { return at_.count(c) != 0; }
    std::string_view Cell(Column c) const { return Trimmed(row_.fields[at_.at(c)]); }
    void Refuse(const std::string& message) {
        refusals_.push_back({row_.line, message});
        refused_ = true;
    }
    bool Refused() const { return refused_; }

    // A value the numeric entry reads, as it stores it in a whole-number field: rounded, halves to even.
    int16_t Whole(Column c) {
        const std::optional<double> value = Number(c);
        if (!value) return 0;
        const std::optional<int16_t> whole = console::WholeNumber(*value);
        if (!whole)
            Refuse(std::string(ColumnName(c)) + " " + Quoted(Cell(c)) +
                   " does not fit a whole-number field (-32768 to 32767)");
        return whole.value_or(0);
    }
    // A value the numeric entry reads, as it stores it in a single-precision field.
    float Single(Column c) {
        const std::optional<double> value = Number(c);
        if (!value) return 0;
        if (std::fabs(*value) > std::numeric_limits<float>::max()) {
            Refuse(std::string(ColumnName(c)) + " " + Quoted(Cell(c)) + " is too large for the record");
            return 0;
        }
        return static_cast<float>(*value);
    }
    // The day of the month from the day column or the date's day: 1 to 31; 0 when neither column is read.
    int Day() {
        int day = 0;
        if (Has(Column::Day)) {
            const std::string_view text = Cell(Column::Day);
            day = DayNumber(text);
            if (day == 0) {
                Refuse("day " + Quoted(text) + " is no day of a month (1 to 31)");
                return 0;
            }
        }
        if (!Has(Column::Date)) return day;
        // yyyy-mm-dd, the year of four digits or more, with a sign or without
        const std::string_view date = Cell(Column::Date);
        const size_t dash = date.rfind('-');
        const size_t month = dash == std::string_view::npos || dash == 0 ? dash : date.rfind('-', dash - 1);
        const bool shaped =
            month != std::string_view::npos && month >= 4 && dash == month + 3 && date.size() == dash + 3;
        const int dateDay = shaped ? DayNumber(date.substr(dash + 1)) : 0;
        if (dateDay == 0) {
            Refuse("date " + Quoted(date) + " is not yyyy-mm-dd with a day from 1 to 31");
            return 0;
        }
        if (day > 0 && day != dateDay)
            Refuse("day " + std::to_string(day) + " and date " + Quoted(date) + " name other days");
        return dateDay;
    }

private:
    std::optional<double> Number(Column c) {
        const std::string_view cell = Cell(c);
        if (cell.empty()) {
            Refuse(std::string(ColumnName(c)) + " is empty");
            return std::nullopt;
        }
        std::optional<double> value = Decimal(cell);
        if (!value) Refuse(std::string(ColumnName(c)) + " " + Quoted(cell) + " is not a number (with '.' decimals)");
        return value;
    }
    // 1 to 31, or 0.
    static int DayNumber(std::string_view text) {
        int day = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
        return error == std::errc{} && end == text.data() + text.size() && day >= 1 && day <= 31 ? day : 0;
    }

    const CsvRow& row_;
    const std::map<Column, size_t>& at_;
    std::vector<RowRefusal>& refusals_;
    bool refused_ = false;
};

// The snow field from the column's text, taken as the answer to the snow question: its first character.
char Snow(RowReader& r) {
    if (!r.Has(Column::Snow)) return 'N';
    const std::string_view text = r.Cell(Column::Snow);
    if (text.empty()) return weatherlog::SnowField(text);
    // A byte that starts no character stands alone, and is refused below as it reads as '?'.
    const std::optional<console::Utf8Char> lead = console::DecodeUtf8(text);
    const std::string_view first = text.substr(0, lead ? lead->length : 1);
    // "←" is the glyph that export shows for Escape, which the snow question takes as it takes any other key.
    const std::string typed = first == "\u2190" ? "\x1b" : console::Cp437FromUtf8(first);
    if (typed.size() != 1 || (typed == "?" && first != "?")) {
        r.Refuse("snow " + Quoted(text) + " starts with a character the day entry cannot take");
        return 'N';
    }
    return weatherlog::SnowField(typed);
}

}  // namespace

CsvDays DaysFromCsv(const CsvTable& table, const ColumnMap* map) {
    CsvDays result;
    if (table.rows.empty()) {
        result.problem = "no header line";
        return result;
    }
    const CsvRow& header = table.rows.front();
    auto problem = [&](const std::string& text) {
        result.problemLine = header.line;
        result.problem = text;
        return result;
    };
    std::map<std::string, size_t> columns;  // header name -> its place
    for (size_t i = 0; i < header.fields.size(); ++i) {
        const std::string name(Trimmed(header.fields[i]));
        if (!columns.emplace(name, i).second && (!map || ColumnNamed(name)))
            return problem("column " + Quoted(name) + " twice in the header (columns " +
                           std::to_string(columns[name] + 1) + " and " + std::to_string(i + 1) + ")");
    }
    std::map<Column, size_t> at;  // field -> the place of its column
    if (map) {
        for (const auto& [field, name] : map->fields) {
            auto found = columns.find(name);
            if (found == columns.end())
                return problem("no column " + Quoted(name) + " in the header for " + std::string(ColumnName(field)));
            at[field] = found->second;
        }
    } else {
        for (size_t i = 0; i < header.fields.size(); ++i) {
            const std::string_view name = Trimmed(header.fields[i]);
            const std::optional<Column> column = ColumnNamed(name);
            if (!column)
                return problem("unknown column " + Quoted(name) + " (column " + std::to_string(i + 1) +
                               "; give --map to read a file with other columns)");
            at[*column] = i;
        }
    }
    for (Column required : kRequired)
        if (!at.count(required))
            return problem("no column for " + std::string(ColumnName(required)) + (map ? " in the map" : ""));

    for (size_t n = 1; n < table.rows.size(); ++n) {
        const CsvRow& row = table.rows[n];
        if (row.fields.size() != header.fields.size()) {
            result.refusals.push_back({row.line, std::to_string(row.fields.size()) + " fields where the header has " +
                                                     std::to_string(header.fields.size())});
            continue;
        }
        RowReader r(row, at, result.refusals);
        DayRecord d;
        d.highTemp = r.Whole(Column::High);
        d.lowTemp = r.Whole(Column::Low);
        d.barometer = r.Single(Column::Barometer);
        d.dryBulb = r.Whole(Column::DryBulb);
        d.wetBulb = r.Whole(Column::WetBulb);
        d.precipitation = r.Single(Column::Precipitation);
        d.snow = Snow(r);
        d.cloudCover = r.Whole(Column::CloudCover);
        if (r.Has(Column::Reserved1)) d.reserved1 = r.Whole(Column::Reserved1);
        if (r.Has(Column::Reserved2)) d.reserved2 = r.Whole(Column::Reserved2);
        if (r.Has(Column::Reserved3)) d.reserved3 = r.Whole(Column::Reserved3);
        const int day = r.Day();
        if (r.Refused()) continue;
        for (weatherlog::DayFault fault : weatherlog::FaultsOf(d)) r.Refuse(FaultText(fault, d));
        if (r.Has(Column::Unit)) {
            const std::string_view unit = r.Cell(Column::Unit);
            const std::optional<values::UnitSystem> stated = values::UnitNamed(unit);
            if (!stated) r.Refuse("unit " + Quoted(unit) + " is neither american nor metric");
            else if (!r.Refused() && *stated != weatherlog::UnitSystemOf(d))
                r.Refuse("barometer " + ValueText(d.barometer) + " is read as " +
                         std::string(values::UnitName(weatherlog::UnitSystemOf(d))) + ", but the row's unit is " +
                         std::string(unit));
        }
        if (r.Refused()) continue;
        result.days.push_back({day, d, row.line, "line " + std::to_string(row.line)});
    }
    return result;
}

}  // namespace nimbrel::companion
