#pragma once
// The columns of a day of the weather log, as export writes them and import reads them back: the date and the
// file it comes from, the day number the record holds, the unit system it is read in, and every field of the
// record, the reserved ones too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "log/records/month_file.h"
#include "values/unit_system.h"

namespace nimbrel::companion {

enum class Column {
    Date,
    File,
    Day,
    Unit,
    High,
    Low,
    Barometer,
    DryBulb,
    WetBulb,
    Precipitation,
    Snow,
    CloudCover,
    Reserved1,
    Reserved2,
    Reserved3,
};
inline constexpr size_t kColumnCount = 15;
// "date", "file", "day", "unit", "high", "low", "barometer", "dry_bulb", "wet_bulb", "precipitation", "snow",
// "cloud_cover", "reserved1", "reserved2", "reserved3": the columns in this order.
std::string_view ColumnName(Column column);
std::optional<Column> ColumnNamed(std::string_view name);
// Every column's name, in order: the header of a CSV file.
std::vector<std::string> ColumnNames();

// A value in a column: a whole number, a single-precision reading, or UTF-8 text.
using Value = std::variant<int64_t, float, std::string>;
// The shortest text that reads back as the same value, '.' decimals whatever the locale: "30.12", "-3", "nan".
std::string ValueText(const Value& value);
// The value as a CSV field: its ValueText, but nothing for a reading that is not a number or infinite (a value
// missing from a damaged month), appended to `record` as it stands (quoted where RFC 4180 asks).
void AppendCsvValue(std::string& record, const Value& value);
// The texts of a day's values, a CSV record's fields, as AppendCsvValue has them.
std::vector<std::string> ValueTexts(const std::array<Value, kColumnCount>& values);
// The value as JSON, appended to `json`: a whole number; a reading without a fraction as a whole number (30, but
// -0.0 and -3.0 as themselves), with a fraction in the shortest digits that read back as it, laid out as
// nlohmann-json writes a number; null for one that is not a number or infinite, which JSON cannot hold; a text in
// double quotes, with '"', '\\' and control characters escaped.
void AppendJsonValue(std::string& json, const Value& value);

// "1992-01-05": the year with at least four digits ("0092-01-05"), a day past the calendar's end as it stands
// ("1992-02-30", which a February month file can hold).
std::string IsoDate(int year, int month, int day);

// Where a record stands: its file, that file's month, and its number there (counting from 1).
struct RecordPlace {
    std::string file;
    int year = 0;
    int month = 1;
    int number = 1;
};
// The values of a record, in column order. The date is that of the record's number; the readings are as stored,
// or converted into `into` and rounded as the units are read (day_units.h, RoundedAsRead); the snow character is
// shown as its code-page 437 glyph.
std::array<Value, kColumnCount> DayValues(const RecordPlace& place, const weatherlog::DayRecord& day,
                                          std::optional<values::UnitSystem> into);

}  // namespace nimbrel::companion
