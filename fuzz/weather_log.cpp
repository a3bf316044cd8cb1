// The whole weather log (month question, LogMenu, adding, replacing, report, listing) driven by fuzz keys, on a
// January 1992 that already holds some days. Input: a control byte, a count byte (0 to 40 days, and up to 26
// stray bytes after them), then keys (0xFF and a byte: a two-character key).
// No day that was there is lost or changed except by a replacement with a valid day; every day the program wrote
// is whole and valid (its own number, reserved fields zero, a barometer in an accepted range, wet bulb not above
// dry bulb, cloud cover at most 100, the snow field as the answers allow); a file grows only by whole records, and
// stray bytes after the last whole record stay as they were until a day is added over them.
#include "log/weather_log.h"
#include "fuzz/fuzz_support.h"
#include "log/records/month_file.h"

using namespace nimbrel;
using namespace nimbrel::weatherlog;

namespace {

void CheckWritten(const std::string& name, std::string_view bytes, int n) {
    const DayRecord d = DecodeDay(bytes);
    FUZZ_CHECK(d.day == n, "%s: record %d has the day %d", name.c_str(), n, d.day);
    FUZZ_CHECK(d.reserved1 == 0 && d.reserved2 == 0 && d.reserved3 == 0, "%s: record %d has reserved bits",
               name.c_str(), n);
    const float b = d.barometer;
    FUZZ_CHECK((b >= 27 && b <= 34) || (b >= 700 && b <= 1200), "%s: record %d has the barometer %g", name.c_str(), n,
               static_cast<double>(b));
    FUZZ_CHECK(d.wetBulb <= d.dryBulb, "%s: record %d has wet %d above dry %d", name.c_str(), n, d.wetBulb, d.dryBulb);
    FUZZ_CHECK(d.cloudCover <= 100, "%s: record %d has the cloud cover %d", name.c_str(), n, d.cloudCover);
    if (!(d.precipitation > 0))
        FUZZ_CHECK(d.snow == 'N', "%s: record %d has snow %d without precipitation", name.c_str(), n, d.snow);
    else
        FUZZ_CHECK(d.snow != 'n' && d.snow != 'y' && d.snow != ' ', "%s: record %d has the snow field %c", name.c_str(),
                   n, d.snow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz::Reader r{data, size};
    const uint8_t ctl = r.byte();
    const uint8_t count = r.byte();
    const int days = count % 41;
    const size_t stray = (count >> 6) ? count % 27 : 0;
    std::string original;
    for (int n = 1; n <= days; ++n) {
        DayRecord d;
        d.day = static_cast<int16_t>(n);
        d.highTemp = static_cast<int16_t>(1000 + n);  // no day entered can look like it: a whole-number field
        d.barometer = 30.0f;
        original += EncodeDay(d);
    }
    original += std::string(stray, '\x5A');
    fuzz::Reset();
    fuzz::WriteFile("NIM-1992.JAN", original);
    fuzz::WriteFile("NIMB.CFG", (ctl & 1) ? "\"Town\",\"ST\",\"y\",\"1\"\r\n" : "\"Town\",\"ST\",\"n\",\"1\"\r\n");

    fuzz::Env env;
    if (ctl & 2) env.Type("1\r1992\r");
    env.TypeKeys(r);
    try {
        for (int i = 0; i < 20; ++i) {
            weatherlog::WeatherLog(env.con, env.session.location, env.session.log, env.session.unitAnswer);
            FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
        }
    } catch (const fuzz::KeysExhausted&) {
    } catch (const kit::Unwind&) {}
    env.con.files.CloseAll();

    const std::string now = fuzz::ReadFile("NIM-1992.JAN");
    const size_t whole = static_cast<size_t>(days) * kRecordSize;
    FUZZ_CHECK(now.size() >= whole, "NIM-1992.JAN shrank from %zu to %zu bytes", original.size(), now.size());
    for (int n = 1; n <= days; ++n) {
        const size_t at = static_cast<size_t>(n - 1) * kRecordSize;
        if (original.compare(at, kRecordSize, now, at, kRecordSize) != 0)
            CheckWritten("NIM-1992.JAN", std::string_view(now).substr(at, kRecordSize), n);  // replaced
    }
    for (size_t at = whole; at + kRecordSize <= now.size(); at += kRecordSize)
        CheckWritten("NIM-1992.JAN", std::string_view(now).substr(at, kRecordSize),
                     static_cast<int>(at / kRecordSize) + 1);
    // A day added writes over the stray bytes; in a file no day was added to they stay as they were.
    const bool strayKept = now.size() == original.size() && now.compare(whole, stray, original, whole, stray) == 0;
    if (now.size() > whole)
        FUZZ_CHECK((now.size() - whole) % kRecordSize == 0 || strayKept, "NIM-1992.JAN has %zu stray bytes",
                   (now.size() - whole) % kRecordSize);
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Scratch())) {
        const std::string name = entry.path().filename().string();
        if (name == "NIM-1992.JAN" || name == "NIMB.CFG" || !entry.is_regular_file()) continue;
        const std::string bytes = fuzz::ReadFile(name);
        FUZZ_CHECK(bytes.size() % kRecordSize == 0 && bytes.size() <= 31u * kRecordSize, "%s is %zu bytes",
                   name.c_str(), bytes.size());
        for (size_t at = 0; at < bytes.size(); at += kRecordSize)
            CheckWritten(name, std::string_view(bytes).substr(at, kRecordSize), static_cast<int>(at / kRecordSize) + 1);
    }
    return 0;
}
