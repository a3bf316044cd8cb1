#include "log/records/day_record.h"

#include <bit>

namespace nimbrel::weatherlog {

namespace {

// Field offsets within a record.
constexpr int kDayAt = 2;
constexpr int kReserved2At = 4;
constexpr int kHighAt = 6;
constexpr int kLowAt = 8;
constexpr int kBarometerAt = 10;
constexpr int kDryAt = 14;
constexpr int kWetAt = 16;
constexpr int kPrecipAt = 18;
constexpr int kSnowAt = 22;
constexpr int kCloudAt = 23;
constexpr int kReserved3At = 25;

void Put16(std::string& out, int at, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    out[at] = static_cast<char>(bits & 0xFF);
    out[at + 1] = static_cast<char>(bits >> 8);
}

void PutFloat(std::string& out, int at, float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

uint8_t Byte(std::string_view in, int at) {
    return at < static_cast<int>(in.size()) ? static_cast<uint8_t>(in[at]) : 0;
}

int16_t Get16(std::string_view in, int at) {
    return static_cast<int16_t>(static_cast<uint16_t>(Byte(in, at) | (Byte(in, at + 1) << 8)));
}

float GetFloat(std::string_view in, int at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(Byte(in, at + i)) << (8 * i);
    return std::bit_cast<float>(bits);
}

}  // namespace

std::string EncodeDay(const DayRecord& d) {
    std::string out(kRecordSize, '\0');
    Put16(out, 0, d.reserved1);
    Put16(out, kDayAt, d.day);
    Put16(out, kReserved2At, d.reserved2);
    Put16(out, kHighAt, d.highTemp);
    Put16(out, kLowAt, d.lowTemp);
    PutFloat(out, kBarometerAt, d.barometer);
    Put16(out, kDryAt, d.dryBulb);
    Put16(out, kWetAt, d.wetBulb);
    PutFloat(out, kPrecipAt, d.precipitation);
    out[kSnowAt] = d.snow;
    Put16(out, kCloudAt, d.cloudCover);
    Put16(out, kReserved3At, d.reserved3);
    return out;
}

DayRecord DecodeDay(std::string_view in) {
    DayRecord d;
    d.reserved1 = Get16(in, 0);
    d.day = Get16(in, kDayAt);
    d.reserved2 = Get16(in, kReserved2At);
    d.highTemp = Get16(in, kHighAt);
    d.lowTemp = Get16(in, kLowAt);
    d.barometer = GetFloat(in, kBarometerAt);
    d.dryBulb = Get16(in, kDryAt);
    d.wetBulb = Get16(in, kWetAt);
    d.precipitation = GetFloat(in, kPrecipAt);
    d.snow = static_cast<char>(Byte(in, kSnowAt));
    d.cloudCover = Get16(in, kCloudAt);
    d.reserved3 = Get16(in, kReserved3At);
    return d;
}

values::UnitSystem UnitSystemOf(const DayRecord& day) {
    return day.barometer > kMetricThreshold ? values::UnitSystem::Metric : values::UnitSystem::American;
}

}  // namespace nimbrel::weatherlog
