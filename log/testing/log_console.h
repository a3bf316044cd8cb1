#pragma once
// A test console for the weather log: NIMB.CFG holds a finished record, month files can be laid down as records,
// and the log runs from the main menu's A key until it returns or its keys run out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/testing/test_console.h"
#include "log/records/month_file.h"
#include "log/records/testing/day_builder.h"
#include "log/resume_places.h"
#include "log/weather_log.h"

namespace nimbrel::weatherlog::testing {

inline constexpr const char* kLocationLine = "\"Millbrook\",\"IL\",\"n\",\"1\"\r\n";
// Month selection for January 1992, which opens NIM-1992.JAN.
inline constexpr const char* kJanuary1992 = "1\r1992\r";
inline constexpr const char* kJanuaryFile = "NIM-1992.JAN";

struct LogConsole : kit::testing::TestConsole {
    explicit LogConsole(std::string_view locationFile = kLocationLine) : TestConsole(kDayEntry) {
        WriteFile("NIMB.CFG", locationFile);
    }

    // True when the log returned to the main menu; false when the keys ran out on the way.
    bool Run() {
        return console::testing::RunUntilKeysRunOut([&] { WeatherLog(con, location, log, units); });
    }

    // What the log keeps for the whole run, as start-up leaves it.
    location::Location location;
    LogSession log;
    kit::UnitAnswer units;

    void WriteDays(const std::string& name, const std::vector<DayRecord>& days) const {
        std::string bytes;
        for (const DayRecord& d : days) bytes += EncodeDay(d);
        WriteFile(name, bytes);
    }
    std::vector<DayRecord> ReadDays(const std::string& name) const {
        const std::string bytes = ReadFile(name);
        std::vector<DayRecord> days;
        for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
            days.push_back(DecodeDay(std::string_view(bytes).substr(at, kRecordSize)));
        return days;
    }
};

}  // namespace nimbrel::weatherlog::testing
