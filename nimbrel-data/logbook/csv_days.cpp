#include "nimbrel-data/logbook/csv_days.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

#include "console/cp437.h"
#include "console/number_format.h"
#include "console/utf8.h"
#include "log/records/day_checks.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/day_faults.h"
#include "posix/in_parallel.h"

namespace nimbrel::companion {

namespace {

using weatherlog::DayRecord;

constexpr Column kRequired[] = {Column::High,    Column::Low,           Column::Barometer, Column::DryBulb,
                                Column::WetBulb, Column::Precipitation, Column::CloudCover};

// A cell's text in a message, cut to a few dozen characters.
std::string Quoted(std::string_view text) { return "'" + Shortened(text) + "'"; }

// A decimal number as the day entry takes one: a sign, digits with a point, an exponent; no "inf" or "nan". With
// `decimalComma` the decimals may follow a comma instead.
std::optional<double> Decimal(std::string_view text, bool decimalComma) {
    std::string digits;
    std::string_view number = text;
    if (const size_t comma = text.find(','); decimalComma && comma != std::string_view::npos) {
        if (text.find('.') != std::string_view::npos) return std::nullopt;
        digits = text;
        digits[comma] = '.';
        number = digits;
    }
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    const auto decimalChar = [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    };
    if (number.empty() || !std::all_of(number.begin(), number.end(), decimalChar)) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A whole number of `least` to `most` digits, without a sign.
std::optional<int> Digits(std::string_view text, size_t least, size_t most) {
    if (text.size() < least || text.size() > most ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct RowDate {
    int year = 0, month = 0, day = 0;
};

// yyyy-mm-dd, the year of four digits or more, with a sign or without; with `localForms` also dd.mm.yyyy and
// dd/mm/yyyy. The year is one a month file can be kept for, the day one of 1 to 31 (a February month file can hold
// a 30th).
std::optional<RowDate> ParseRowDate(std::string_view text, bool localForms) {
    std::optional<int> year, month, day;
    const size_t dash = text.rfind('-');
    const size_t monthDash = dash == std::string_view::npos || dash == 0 ? dash : text.rfind('-', dash - 1);
    if (monthDash != std::string_view::npos && monthDash > 0) {
        std::string_view yearText = text.substr(0, monthDash);
        const bool negative = yearText.front() == '-';
        if (negative || yearText.front() == '+') yearText.remove_prefix(1);
        year = Digits(yearText, 4, 9);
        if (year && negative) year = -*year;
        month = Digits(text.substr(monthDash + 1, dash - monthDash - 1), 2, 2);
        day = Digits(text.substr(dash + 1), 2, 2);
    } else if (localForms) {
        for (const char separator : {'.', '/'}) {
            const size_t first = text.find(separator), second = text.rfind(separator);
            if (first == std::string_view::npos || first == second) continue;
            day = Digits(text.substr(0, first), 1, 2);
            month = Digits(text.substr(first + 1, second - first - 1), 1, 2);
            year = Digits(text.substr(second + 1), 4, 4);
            break;
        }
    }
    if (!year || !month || !day || *year < weatherlog::kFirstYear || *year > weatherlog::kLastYear || *month < 1 ||
        *month > 12 || *day < 1 || *day > weatherlog::kMonthDays)
        return std::nullopt;
    return RowDate{*year, *month, *day};
}

// The place of each field's column in a row, for the fields read.
using ColumnPlaces = std::array<std::optional<size_t>, kColumnCount>;

// The fields of one row, each read and checked; what is wrong goes to `refusals`.
class RowReader {
public:
    RowReader(const CsvRow& row, const ColumnPlaces& at, bool decimalComma, std::vector<RowNote>& refusals)
        : row_(row), at_(at), decimalComma_(decimalComma), refusals_(refusals) {}

    bool Has(Column c) const { return at_[static_cast<size_t>(c)].has_value(); }
    std::string_view Cell(Column c) const { return Trimmed(row_.fields[*at_[static_cast<size_t>(c)]]); }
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
        // Rounded first: the largest single-precision value, written out in its shortest form, reads back as it.
        const float single = static_cast<float>(*value);
        if (std::isinf(single)) {
            Refuse(std::string(ColumnName(c)) + " " + Quoted(Cell(c)) + " is too large for the record");
            return 0;
        }
        return single;
    }
    // The day of the month from the day column or the date's day: 1 to 31; 0 when neither column is read. The
    // date's month goes into `month`.
    int Day(std::optional<weatherlog::NamedMonth>& month) {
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
        const std::string_view text = Cell(Column::Date);
        const std::optional<RowDate> date = ParseRowDate(text, decimalComma_);
        if (!date) {
            Refuse("date " + Quoted(text) + " is not " +
                   (decimalComma_ ? "yyyy-mm-dd, dd.mm.yyyy or dd/mm/yyyy" : "yyyy-mm-dd") +
                   " (a year from -999 to 9999, a day from 1 to 31)");
            return 0;
        }
        if (day > 0 && day != date->day)
            Refuse("day " + std::to_string(day) + " and date " + Quoted(text) + " name other days");
        month = weatherlog::NamedMonth{date->month, static_cast<int16_t>(date->year), weatherlog::Naming::Current};
        // The file column keeps the earlier naming of the file the row was exported from.
        if (Has(Column::File))
            if (const auto named = weatherlog::MonthOfStoredName(Cell(Column::File));
                named && named->month == month->month && named->year == month->year)
                month->naming = named->naming;
        return date->day;
    }

private:
    std::optional<double> Number(Column c) {
        const std::string_view cell = Cell(c);
        if (cell.empty()) {
            Refuse(std::string(ColumnName(c)) + " is empty");
            return std::nullopt;
        }
        std::optional<double> value = Decimal(cell, decimalComma_);
        if (!value)
            Refuse(std::string(ColumnName(c)) + " " + Quoted(cell) + " is not a number (with " +
                   (decimalComma_ ? "',' or '.'" : "'.'") + " decimals)");
        return value;
    }
    // 1 to 31, or 0.
    static int DayNumber(std::string_view text) {
        int day = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
        return error == std::errc{} && end == text.data() + text.size() && day >= 1 && day <= 31 ? day : 0;
    }

    const CsvRow& row_;
    const ColumnPlaces& at_;
    bool decimalComma_;
    std::vector<RowNote>& refusals_;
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

// The days of the rows of `part` into `into`, each row read through `at`; a row of other than `fields` fields is
// refused.
void ReadDays(CsvReader& part, const ColumnPlaces& at, size_t fields, bool decimalComma, CsvDays& into) {
    for (CsvRow row; part.Next(row);) {
        if (row.fields.size() != fields) {
            into.refusals.push_back({row.line, std::to_string(row.fields.size()) + " fields where the header has " +
                                                   std::to_string(fields)});
            continue;
        }
        RowReader r(row, at, decimalComma, into.refusals);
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
        std::optional<weatherlog::NamedMonth> month;
        const int day = r.Day(month);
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
        for (const std::string& doubt : DoubtsOf(d))
            into.warnings.push_back({row.line, doubt + ": stored as it is, as the day entry stores it"});
        into.days.push_back({{day, d, row.line, {}}, month});
    }
}

// A part of the file read apart, on a thread of its own when there are many: about a few hundred rows.
constexpr size_t kPartBytes = 32 << 10;

}  // namespace

CsvDays DaysFromCsv(CsvReader& reader, const ColumnMap* map, bool decimalComma) {
    CsvDays result;
    CsvRow header;
    if (!reader.Next(header)) {
        result.problem = "no header line";
        return result;
    }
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
    ColumnPlaces at;  // field -> the place of its column
    if (map) {
        for (const auto& [field, name] : map->fields) {
            auto found = columns.find(name);
            if (found == columns.end())
                return problem("no column " + Quoted(name) + " in the header for " + std::string(ColumnName(field)));
            at[static_cast<size_t>(field)] = found->second;
        }
    } else {
        for (size_t i = 0; i < header.fields.size(); ++i) {
            const std::string_view name = Trimmed(header.fields[i]);
            const std::optional<Column> column = ColumnNamed(name);
            if (!column)
                return problem("unknown column " + Quoted(name) + " (column " + std::to_string(i + 1) +
                               "; give --map to read a file with other columns)");
            at[static_cast<size_t>(*column)] = i;
        }
    }
    for (Column required : kRequired)
        if (!at[static_cast<size_t>(required)])
            return problem("no column for " + std::string(ColumnName(required)) + (map ? " in the map" : ""));

    // The rows read in parts on several threads, taken in order: the first problem ends them.
    const size_t size = reader.Rest();
    std::vector<CsvReader> parts = reader.Split(size / kPartBytes + 1);
    // Room for a row a line, made here: the threads' own memory is not used again for what comes after.
    std::vector<CsvDays> read(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        read[i].days.reserve((i + 1 < parts.size() ? parts[i + 1].Line() : reader.Line() + 1) - parts[i].Line());
    posix::InParallel(parts.size(),
                      [&](size_t i) { ReadDays(parts[i], at, header.fields.size(), decimalComma, read[i]); });
    size_t days = 0;
    for (const CsvDays& r : read) days += r.days.size();
    result.days.reserve(days);
    for (size_t i = 0; i < parts.size(); ++i) {
        auto append = [](auto& to, auto& from) {
            to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        };
        append(result.days, read[i].days);
        append(result.refusals, read[i].refusals);
        append(result.warnings, read[i].warnings);
        read[i] = {};  // its room given back as it goes
        if (!parts[i].Problem().empty()) {
            reader.TakeProblemOf(parts[i]);
            break;
        }
    }
    return result;
}

}  // namespace nimbrel::companion
