#include "nimbrel-data/logbook/day_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "console/cp437.h"
#include "log/records/day_readings.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/day_units.h"

namespace nimbrel::companion {

namespace {

constexpr std::array<std::string_view, kColumnCount> kNames = {
    "date",     "file",          "day",  "unit",        "high",      "low",       "barometer", "dry_bulb",
    "wet_bulb", "precipitation", "snow", "cloud_cover", "reserved1", "reserved2", "reserved3",
};

template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error == std::errc{}) out.append(buffer, end);
}

// `value` with at least `width` digits, zeros in front.
void AppendPadded(std::string& out, int value, int width) {
    char digits[16];
    const unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : value;
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude);
    if (value < 0) out += '-';
    for (long n = end - digits; n < width; ++n) out += '0';
    out.append(digits, end);
}

// A reading as nlohmann-json writes the double that its shortest text (ValueText) reads as: the digits of that
// text, in fixed notation from 10^-4 up to 10^15 ("0.0005", "1234567.5", "-3.0"), otherwise as d.ddde+XX with two
// digits of exponent at least ("1e-05", "3.4028235e+38").
void AppendJsonReading(std::string& out, float reading) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, reading);
    if (error != std::errc{}) return;
    std::string_view text(buffer, end);
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    // The significant digits, and n: the decimal point stands after the first n of them.
    const size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    int n = static_cast<int>(point);
    if (e != std::string_view::npos) {
        int exponent = 0;
        std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
        n += exponent;
    }
    std::string digits(mantissa.substr(0, point));
    if (point < mantissa.size()) digits.append(mantissa.substr(point + 1));
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {  // -0
        out += "0.0";
        return;
    }
    n -= static_cast<int>(first);
    digits.erase(0, first);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int k = static_cast<int>(digits.size());
    const int exponent = n - 1;
    if (k <= n && n <= 15) {
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out.append(digits, 0, static_cast<size_t>(n));
        out += '.';
        out.append(digits, static_cast<size_t>(n));
    } else if (-4 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        AppendNumber(out, magnitude);
    }
}

void AppendJsonText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[static_cast<unsigned char>(c) >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

std::string_view ColumnName(Column column) { return kNames[static_cast<size_t>(column)]; }

std::optional<Column> ColumnNamed(std::string_view name) {
    for (size_t i = 0; i < kColumnCount; ++i)
        if (kNames[i] == name) return static_cast<Column>(i);
    return std::nullopt;
}

std::vector<std::string> ColumnNames() { return {kNames.begin(), kNames.end()}; }

std::string ValueText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    std::string text;
    if (const auto* whole = std::get_if<int64_t>(&value)) AppendNumber(text, *whole);
    else AppendNumber(text, std::get<float>(value));
    return text;
}

void AppendCsvValue(std::string& record, const Value& value) {
    if (const auto* whole = std::get_if<int64_t>(&value)) AppendNumber(record, *whole);
    else if (const auto* reading = std::get_if<float>(&value)) {
        if (std::isfinite(*reading)) AppendNumber(record, *reading);
    } else AppendCsvField(record, std::get<std::string>(value));
}

std::vector<std::string> ValueTexts(const std::array<Value, kColumnCount>& values) {
    std::vector<std::string> texts;
    for (const Value& value : values) {
        std::string& text = texts.emplace_back();
        if (const auto* reading = std::get_if<float>(&value)) {
            if (std::isfinite(*reading)) AppendNumber(text, *reading);
        } else text = ValueText(value);
    }
    return texts;
}

void AppendJsonValue(std::string& json, const Value& value) {
    if (const auto* whole = std::get_if<int64_t>(&value)) return AppendNumber(json, *whole);
    if (const auto* text = std::get_if<std::string>(&value)) return AppendJsonText(json, *text);
    const float reading = std::get<float>(value);
    if (!std::isfinite(reading)) json += "null";
    else if (reading == std::trunc(reading) && !std::signbit(reading) && reading < 1e15f)
        AppendNumber(json, static_cast<int64_t>(reading));
    else AppendJsonReading(json, reading);
}

std::string IsoDate(int year, int month, int day) {
    std::string date;
    AppendPadded(date, year, 4);
    date += '-';
    AppendPadded(date, month, 2);
    date += '-';
    AppendPadded(date, day, 2);
    return date;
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
    const weatherlog::Readings r = RoundedAsRead(weatherlog::ReadingsIn(day, shown), shown);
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
