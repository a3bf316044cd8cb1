// The month file's 27-byte records and the month report. Input: a control byte (print or not, a printer failing
// every n-th line, the working month), then the bytes of NIM-1992.JAN.
// Every record survives decoding and encoding bit for bit, and every record made of the bytes' fields survives
// encoding and decoding; a short record reads as if zeros followed. The day count is the length / 27; the report
// runs to its end whatever the records hold, never writes the month file, and prints each day's row once, in
// order.
#include <bit>

#include "fuzz/fuzz_support.h"
#include "log/month_report.h"
#include "log/records/month_file.h"
#include "log/working_month.h"

using namespace nimbrel;
using namespace nimbrel::weatherlog;

namespace {

int16_t Get16(std::string_view b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

float GetFloat(std::string_view b, size_t at) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return std::bit_cast<float>(bits);
}

// A record whose fields are taken from 27 bytes in another order than the file's.
DayRecord Fields(std::string_view b) {
    DayRecord d;
    d.barometer = GetFloat(b, 0);
    d.precipitation = GetFloat(b, 4);
    d.reserved1 = Get16(b, 8);
    d.day = Get16(b, 10);
    d.reserved2 = Get16(b, 12);
    d.highTemp = Get16(b, 14);
    d.lowTemp = Get16(b, 16);
    d.dryBulb = Get16(b, 18);
    d.wetBulb = Get16(b, 20);
    d.cloudCover = Get16(b, 22);
    d.reserved3 = Get16(b, 24);
    d.snow = b[26];
    return d;
}

bool SameBits(const DayRecord& a, const DayRecord& b) {
    return a.reserved1 == b.reserved1 && a.day == b.day && a.reserved2 == b.reserved2 && a.highTemp == b.highTemp &&
           a.lowTemp == b.lowTemp && std::bit_cast<uint32_t>(a.barometer) == std::bit_cast<uint32_t>(b.barometer) &&
           a.dryBulb == b.dryBulb && a.wetBulb == b.wetBulb &&
           std::bit_cast<uint32_t>(a.precipitation) == std::bit_cast<uint32_t>(b.precipitation) && a.snow == b.snow &&
           a.cloudCover == b.cloudCover && a.reserved3 == b.reserved3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const uint8_t ctl = r.byte();
    std::string bytes = r.rest();
    if (bytes.size() > 60 * kRecordSize) bytes.resize(60 * kRecordSize);

    for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        const std::string_view record(bytes.data() + at, kRecordSize);
        const std::string again = EncodeDay(DecodeDay(record));
        FUZZ_CHECK(again == record, "record %s decodes and encodes as %s", fuzz::Hex(record).c_str(),
                   fuzz::Hex(again).c_str());
        const DayRecord fields = Fields(record);
        FUZZ_CHECK(SameBits(DecodeDay(EncodeDay(fields)), fields), "fields from %s do not survive encoding",
                   fuzz::Hex(record).c_str());
    }
    const std::string_view tail(bytes.data() + bytes.size() / kRecordSize * kRecordSize, bytes.size() % kRecordSize);
    const std::string padded = std::string(tail) + std::string(kRecordSize - tail.size(), '\0');
    FUZZ_CHECK(EncodeDay(DecodeDay(tail)) == padded, "the short record %s does not read as zero-filled",
               fuzz::Hex(tail).c_str());

    fuzz::Reset();
    fuzz::WriteFile("NIM-1992.JAN", bytes);
    fuzz::Env env;
    env.printer.failEvery = (ctl >> 2) & 7;
    env.printer.failCode = (ctl & 0x20) ? console::FailureCode::OutOfPaper : console::FailureCode::DeviceFault;
    MonthFile file(env.con.files, env.con);
    // The month shown may differ from the file's: only its name and the rows' dates depend on it.
    env.session.log.month = WorkingMonth(static_cast<int16_t>(1 + (ctl >> 6) % 12), 1992);
    file.Open(1, 1992, Naming::Current);
    const int16_t count = file.CountDays();
    FUZZ_CHECK(count == static_cast<int16_t>(bytes.size() / kRecordSize), "%d days in %zu bytes", count, bytes.size());
    const bool printing = ctl & 1;
    env.Type(printing ? "y " : "n");
    env.Type(std::string(400, 'k'));  // every pause and the closing key
    bool finished = false;
    try {
        MonthReport(env.con, env.session.log, env.session.location.record, env.session.unitAnswer, file, count);
        finished = true;
    } catch (const fuzz::KeysExhausted&) {
    } catch (const kit::Unwind&) {
        FUZZ_CHECK(false, "a trap left the report");
    }
    FUZZ_CHECK(finished, "the report of %d days did not come to its end", count);
    FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
    FUZZ_CHECK(fuzz::ReadFile("NIM-1992.JAN") == bytes, "the report changed the month file");

    if (printing && env.printer.failEvery == 0 && count > 0) {
        const std::vector<std::string>& lines = env.printer.lines;
        const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Date        Hi") != std::string::npos;
        });
        FUZZ_CHECK(heading != lines.end(), "no column heading printed");
        const size_t first = static_cast<size_t>(heading - lines.begin()) + 2;
        FUZZ_CHECK(lines.size() >= first + static_cast<size_t>(count), "%zu lines printed for %d days", lines.size(),
                   count);
        for (int n = 1; n <= count; ++n) {
            const DayRecord day =
                DecodeDay(std::string_view(bytes).substr(static_cast<size_t>(n - 1) * kRecordSize, kRecordSize));
            FUZZ_CHECK(lines[first + static_cast<size_t>(n - 1)] == "   " + DayRow(env.session.log.month, day),
                       "day %d printed as [%s]", n, lines[first + static_cast<size_t>(n - 1)].c_str());
        }
        FUZZ_CHECK(lines[first + static_cast<size_t>(count)].empty(), "more rows printed than the %d days", count);
    }
    file.Close();
    return 0;
}
