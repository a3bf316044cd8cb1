#include "nimbrel-data/logbook/day_columns.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "console/cp437.h"
#include "log/records/day_readings.h"
#include "nimbrel-data/logbook/day_units.h"

namespace nimbrel::companion {

namespace {

constexpr std::array<std::string_view, kColumnCount> kNames = {
    "date",     "file",          "day",  "unit",        "high",      "low",       "barometer", "dry_bulb",
    "wet_bulb", "precipitation", "snow", "cloud_cover", "reserved1", "reserved2", "reserved3",
};

std::string FloatText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string{};
}

std::string Padded(int value, int width) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
}

}  // namespace

std::string_view ColumnName(Column column) { return kNames[static_cast<size_t>(column)]; }

std::optional<Column> ColumnNamed(std::string_view name) {
    for (size_t i = 0; i < kColumnCount; ++i)
        if (kNames[i] == name) return static_cast<Column>(i);
    return std::nullopt;
}

std::vector<std::string> ColumnNames() { return {kNames.begin(), kNames.end()}; }

std::vector<std::string> ValueTexts(const std::array<Value, kColumnCount>& values) {
    std::vector<std::string> texts;
    for (const Value& value : values) texts.push_back(ValueText(value));
    return texts;
}

std::string ValueText(const Value& value) {
    if (const auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
    if (const auto* reading = std::get_if<float>(&value)) return FloatText(*reading);
    return std::get<std::string>(value);
}

nlohmann::ordered_json ValueJson(const Value& value) {
    if (const auto* whole = std::get_if<int64_t>(&value)) return *whole;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    const float reading = std::get<float>(value);
    if (!std::isfinite(reading)) return nullptr;
    if (reading == std::trunc(reading) && !std::signbit(reading) && std::fabs(reading) < 1e15f)
        return static_cast<int64_t>(reading);
    return AsEntered(reading);  // the double its shortest text reads as, so that JSON shows that same text
}

std::string IsoDate(int year, int month, int day) {
    return Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2);
}

std::array<Value, kColumnCount> DayValues(const RecordPlace& place, const weatherlog::DayRecord& day,
                                          std::optional<values::UnitSystem> into) {
    const values::UnitSystem stored = weatherlog::UnitSystemOf(day);
    const values::UnitSystem shown = into.value_or(stored);
    // Whole numbers stay whole where nothing is converted.
    auto temperature = [&](int16_t field, double converted) -> Value {
        if (shown == stored) return int64_t{field};
        return static_cast<float>(converted);
    };
    const weatherlog::Readings r = weatherlog::ReadingsIn(day, shown);
    return {
        IsoDate(place.year, place.month, place.number),
        place.file,
        int64_t{day.day},
        std::string(values::UnitName(shown)),
        temperature(day.highTemp, r.high),
        temperature(day.lowTemp, r.low),
        shown == stored ? day.barometer : static_cast<float>(r.barometer),
        temperature(day.dryBulb, r.dryBulb),
        temperature(day.wetBulb, r.wetBulb),
        shown == stored ? day.precipitation : static_cast<float>(r.precipitation),
        std::string(console::Glyph(static_cast<uint8_t>(day.snow))),
        int64_t{day.cloudCover},
        int64_t{day.reserved1},
        int64_t{day.reserved2},
        int64_t{day.reserved3},
    };
}

}  // namespace nimbrel::companion
