#pragma once
// The weather log's day record: 27 bytes a day, field by field, with no header, trailer or checksum.
#include <cstdint>
#include <string>
#include <string_view>

#include "values/unit_system.h"

namespace nimbrel::weatherlog {

inline constexpr int kRecordSize = 27;
inline constexpr int kMonthDays = 31;  // adding stops here, whatever the month's calendar length
// A barometer above this is millibars (Metric); at or below it, inches of mercury (American).
inline constexpr float kMetricThreshold = 700.0f;

struct DayRecord {
    int16_t reserved1 = 0;
    int16_t day = 0;
    int16_t reserved2 = 0;
    int16_t highTemp = 0;
    int16_t lowTemp = 0;
    float barometer = 0;
    int16_t dryBulb = 0;
    int16_t wetBulb = 0;
    float precipitation = 0;
    char snow = 'N';
    int16_t cloudCover = 0;
    int16_t reserved3 = 0;
    bool operator==(const DayRecord&) const = default;
};

// The 27 bytes of a record, field by field: little-endian int16, IEEE binary32, one byte.
std::string EncodeDay(const DayRecord& day);
// Decodes any bytes; those missing from a short record read as zero.
DayRecord DecodeDay(std::string_view bytes);
// Metric or American, as a reader infers it from the record's barometer.
values::UnitSystem UnitSystemOf(const DayRecord& day);

}  // namespace nimbrel::weatherlog
