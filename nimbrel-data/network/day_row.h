#pragma once
// A day of the log as a row of the database's table `days`: its station and date (the key), every field of its
// record as entered, the reserved ones too, the unit system it was entered in, and its readings in metric units
// (degrees Celsius, hectopascals, millimetres) converted exactly as `export --units metric` converts them.
//
// The record's readings travel as the shortest texts that read back as the same single-precision values, so that
// a record read back from the server is the record sent, byte for byte. The snow field is its code-page 437 glyph
// ("Y", "N", "←" for Escape).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "log/records/day_record.h"
#include "nimbrel-data/network/station.h"
#include "values/civil_date.h"

namespace nimbrel::companion::network {

struct DayColumn {
    std::string_view name;
    std::string_view type;  // as CREATE TABLE writes it
};

// The columns after the key, in order: first the record's twelve fields, in the record's order.
inline constexpr size_t kRecordColumns = 12;
inline constexpr std::array<DayColumn, 19> kDayColumns = {{
    {"reserved1", "smallint"},
    {"day", "smallint"},
    {"reserved2", "smallint"},
    {"high", "smallint"},
    {"low", "smallint"},
    {"barometer", "real"},
    {"dry_bulb", "smallint"},
    {"wet_bulb", "smallint"},
    {"precipitation", "real"},
    {"snow", "text"},
    {"cloud_cover", "smallint"},
    {"reserved3", "smallint"},
    {"unit", "text"},  // "american" or "metric"
    {"high_c", "double precision"},
    {"low_c", "double precision"},
    {"barometer_hpa", "double precision"},
    {"dry_bulb_c", "double precision"},
    {"wet_bulb_c", "double precision"},
    {"precipitation_mm", "double precision"},
}};

// "station, date, reserved1, day, ..., precipitation_mm": every column of `days`, with `prefix` before each
// name ("EXCLUDED.").
std::string DayColumnList(std::string_view prefix = "");
// "reserved1, day, ..., reserved3": the record's columns only.
std::string RecordColumnList(std::string_view prefix = "");

// The line of COPY's text format for the day (ended by a line end); `date` in the years 1 to 9999.
std::string CopyLine(const StationId& station, values::CivilDate date, const weatherlog::DayRecord& day);

// The record back from the texts of its twelve columns as the server gives them; nothing when a text is not what
// the column holds (a table changed by hand), with `problem` naming the column.
std::optional<weatherlog::DayRecord> RecordFromTexts(const std::array<std::string_view, kRecordColumns>& texts,
                                                     std::string& problem);

// The snow field's glyph, and the byte back from it (nothing for a text that is no single glyph).
std::string SnowText(char snow);
std::optional<char> SnowByte(std::string_view glyph);

}  // namespace nimbrel::companion::network
