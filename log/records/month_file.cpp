#include "log/records/month_file.h"

#include <limits>

namespace nimbrel::weatherlog {

namespace {

int64_t OffsetOf(int n) { return static_cast<int64_t>(n - 1) * kRecordSize; }

}  // namespace

void MonthFile::Open(int month, int16_t year, Naming naming) {
    // The 8.3 file system ignores case: a month copied here as "nim-1992.jan" is the month NIM-1992.JAN, not a new
    // empty one beside it. A name in exactly the stored case comes first.
    const std::string stored = StoredName(LongName(month, year, naming));
    files_.Open(kMonthFileNumber, files_.FindIgnoringCase(stored).value_or(stored), console::FileMode::Record);
}

int16_t MonthFile::CountDays() {
    const int64_t days = files_.Length(kMonthFileNumber) / kRecordSize;
    if (days > std::numeric_limits<int16_t>::max()) {
        sink_.Raise(console::FailureCode::Overflow);
        return std::numeric_limits<int16_t>::max();
    }
    return static_cast<int16_t>(days);
}

DayRecord MonthFile::ReadDay(int n) {
    if (n < 1) {
        sink_.Raise(console::FailureCode::BadRecordNumber);
        return {};
    }
    return DecodeDay(files_.ReadAt(kMonthFileNumber, OffsetOf(n), kRecordSize));
}

void MonthFile::WriteDay(int n, const DayRecord& day) {
    if (n < 1) return sink_.Raise(console::FailureCode::BadRecordNumber);
    files_.WriteAt(kMonthFileNumber, OffsetOf(n), EncodeDay(day));
}

void MonthFile::Close() { files_.Close(kMonthFileNumber); }

}  // namespace nimbrel::weatherlog
