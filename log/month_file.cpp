#include "log/month_file.h"

#include <bit>
#include <limits>

#include "shell/console/keyboard.h"

namespace nimbrel::weatherlog {

namespace {

constexpr MonthNames kMonths[] = {
    {"JAN", "January"},   {"FEB", "February"}, {"MAR", "March"},    {"APR", "April"},
    {"MAY", "May"},       {"JUN", "June"},     {"JUL", "July"},     {"AUG", "August"},
    {"SEP", "September"}, {"OCT", "October"},  {"NOV", "November"}, {"DEC", "December"},
};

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
// The snow field is a single byte, which puts this two-byte field at an odd offset. The fields are
// therefore moved byte by byte and not by copying the struct, whose padding would differ.
constexpr int kCloudAt = 23;
constexpr int kReserved3At = 25;

// Going through uint16_t makes the shift bring in zeros for negative values too: -3 becomes 0xFFFD
// and is stored as FD, then FF.
void Put16(std::string& out, int at, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    out[at] = static_cast<char>(bits & 0xFF);
    out[at + 1] = static_cast<char>(bits >> 8);
}

void PutFloat(std::string& out, int at, float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Gives 0 past the end of the input, which lets the readers above it decode a short record without
// a length check of their own.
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

// Widened before the multiplication so that a large record number cannot overflow int. Record 5
// starts at byte 108.
int64_t OffsetOf(int n) { return static_cast<int64_t>(n - 1) * kRecordSize; }

}  // namespace

MonthNames MonthNameTable(int month) {
    if (month < 1 || month > 12) return {};
    return kMonths[month - 1];
}

// Year 0 is handled before the naming is looked at, so both conventions share that name.
std::string LongName(int month, int16_t year, Naming naming) {
    const std::string abbreviation(MonthNameTable(month).abbreviation);
    if (year == 0) return "NOYEAR  " + abbreviation;
    const std::string digits = std::to_string(year);
    if (naming == Naming::Current) return "nim-" + digits + abbreviation;
    // A positive year gets a blank where a negative one already has its minus sign: "nim 1992JAN",
    // but "nim-5JAN" for year -5.
    return "nim" + (year > 0 ? " " + digits : digits) + abbreviation;
}

// "nim-1992JAN" becomes "NIM-1992.JAN", and "NOYEAR  JAN" loses its two padding blanks and becomes
// "NOYEAR.JAN". Characters after the eleventh are dropped.
std::string StoredName(std::string_view longName) {
    std::string upper(longName);
    for (char& c : upper) c = shell::Upper(c);
    std::string name = upper.substr(0, 8);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (upper.size() > 8) name += "." + upper.substr(8, 3);
    return name;
}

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

// Must read each field at the offset where EncodeDay puts it, the reserved ones included, so that
// a record read and written back keeps them.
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

shell::UnitSystem UnitSystemOf(const DayRecord& day) {
    return day.barometer > kMetricThreshold ? shell::UnitSystem::Metric : shell::UnitSystem::American;
}

void MonthFile::Open(int month, int16_t year, Naming naming) {
    // The 8.3 file system ignores case: a month copied here as "nim-1992.jan" is the month NIM-1992.JAN, not a new
    // empty one beside it. A name in exactly the stored case comes first.
    const std::string stored = StoredName(LongName(month, year, naming));
    files_.Open(kMonthFileNumber, files_.FindIgnoringCase(stored).value_or(stored), shell::FileMode::Record);
}

int16_t MonthFile::CountDays() {
    const int64_t days = files_.Length(kMonthFileNumber) / kRecordSize;
    if (days > std::numeric_limits<int16_t>::max()) {
        sink_.Raise(shell::FailureCode::Overflow);
        return std::numeric_limits<int16_t>::max();
    }
    return static_cast<int16_t>(days);
}

DayRecord MonthFile::ReadDay(int n) {
    if (n < 1) {
        sink_.Raise(shell::FailureCode::BadRecordNumber);
        return {};
    }
    return DecodeDay(files_.ReadAt(kMonthFileNumber, OffsetOf(n), kRecordSize));
}

void MonthFile::WriteDay(int n, const DayRecord& day) {
    if (n < 1) return sink_.Raise(shell::FailureCode::BadRecordNumber);
    files_.WriteAt(kMonthFileNumber, OffsetOf(n), EncodeDay(day));
}

void MonthFile::Close() { files_.Close(kMonthFileNumber); }

}  // namespace nimbrel::weatherlog
