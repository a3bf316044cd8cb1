#pragma once
// A month of weather observations kept as fixed 27-byte records, one per day, in one file per month.
//
// Record n (counting from 1) lives at bytes (n-1)*27 .. n*27-1; there is no header, trailer or checksum. The month
// and year exist only in the file's name. Every failure of the file goes to the trap in force; the MonthFile itself
// reports nothing and never crashes on a file of any length or content.
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/console/failure.h"
#include "shell/console/files.h"
#include "shell/unit_system.h"

namespace nimbrel::weatherlog {

struct MonthNames {
    std::string_view abbreviation;  // "JAN": part of the file name
    std::string_view fullName;      // "January": screens and printouts
};
// Months 1 to 12; any other number gives empty names.
MonthNames MonthNameTable(int month);

// The file-name convention: that of this release, or that of data files made by an earlier one.
enum class Naming { Current, Earlier };

// "nim-1992JAN" (current), "nim 1992JAN" (earlier), "NOYEAR  JAN" (year 0, either convention).
std::string LongName(int month, int16_t year, Naming naming);
// The long name as the 8.3 file system stores it: upper case, eight characters of name (blanks at their end are
// padding), then a period and up to three more characters when any follow: "nim-92JAN" -> "NIM-92JA.N".
std::string StoredName(std::string_view longName);

// The years a month can be kept for: those whose twelve months get twelve distinct stored names under either
// naming. Past them the name runs into the extension, and year 12345 would keep June and July both in
// NIM-1234.5JU.
inline constexpr int kFirstYear = -999;
inline constexpr int kLastYear = 9999;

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
shell::UnitSystem UnitSystemOf(const DayRecord& day);

// The number the open month file has among the program's numbered files.
inline constexpr int kMonthFileNumber = 1;

class MonthFile {
public:
    MonthFile(shell::Files& files, shell::FailureSink& sink) : files_(files), sink_(sink) {}

    // Opens (creating it empty when missing) the file of `month` of `year` for reading and writing. As on the 8.3
    // file system, the name is found without regard to case: an existing "nim-1992.jan" is January 1992.
    void Open(int month, int16_t year, Naming naming);
    // The file length / 27, rounded down; recomputed on every call. A file of 32768 records or more raises code 6
    // and, should the trap go on, counts as 32767 days, so that it is never taken for a short month.
    int16_t CountDays();
    // Record n (1 <= n <= CountDays()).
    DayRecord ReadDay(int n);
    // Writes record n (1 <= n <= CountDays() + 1) with one 27-byte write, synced to the disk on return; n =
    // CountDays() + 1 extends the file by one record (over any stray bytes past the last whole record).
    void WriteDay(int n, const DayRecord& day);
    void Close();

private:
    shell::Files& files_;
    shell::FailureSink& sink_;
};

}  // namespace nimbrel::weatherlog
