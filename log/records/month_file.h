#pragma once
// A month of weather observations kept as fixed 27-byte records, one per day, in one file per month.
//
// Record n (counting from 1) lives at bytes (n-1)*27 .. n*27-1; there is no header, trailer or checksum. The month
// and year exist only in the file's name. Every failure of the file goes to the trap in force; the MonthFile itself
// reports nothing and never crashes on a file of any length or content.
#include <cstdint>

#include "console/failure.h"
#include "console/files.h"
#include "log/records/day_record.h"
#include "log/records/month_naming.h"

namespace nimbrel::weatherlog {

// The number the open month file has among the program's numbered files.
inline constexpr int kMonthFileNumber = 1;

class MonthFile {
public:
    MonthFile(console::Files& files, console::FailureSink& sink) : files_(files), sink_(sink) {}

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
    console::Files& files_;
    console::FailureSink& sink_;
};

}  // namespace nimbrel::weatherlog
