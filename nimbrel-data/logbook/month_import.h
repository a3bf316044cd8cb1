#pragma once
// Days brought into one month file of the weather log, from a CSV file or a station's database: the checks that
// need the month as it stands (the days it holds, no gap between days), then the writing, with the program's own
// month file code: each record written whole and synced, the file locked while it is open.
#include <cstdint>
#include <string>
#include <vector>

#include "log/records/month_file.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

struct IncomingDay {
    int day = 0;                   // the day of the month it becomes; 0: the day after the one before it
    weatherlog::DayRecord record;  // its day field is set to the day when it is written
    int line = 0;                  // its line in the source, or 0
    std::string label;             // how a message names it in the source: "line 7", "1992-07-17"
};

enum class ImportMode {
    New,      // only into a month without days
    Append,   // after the month's last day
    Replace,  // from day 1 on; days after the last one brought in stay as they were
};

struct ImportTarget {
    std::string folder;
    int month = 1;
    int16_t year = 0;
    weatherlog::Naming naming = weatherlog::Naming::Current;
};

struct ImportRun {
    std::string source;  // the file the days come from, for messages
    ImportMode mode = ImportMode::New;
    bool dryRun = false;  // show what would be written (as export's CSV) and write nothing
};

// Writes `days` into the target's month file and says on `io.out` what was written. When the days cannot
// be written as they are (a day missing, twice, past 31, already in the month), each problem is one message and
// nothing is written. Returns the exit status.
int ImportIntoMonth(const ImportTarget& target, std::vector<IncomingDay> days, const ImportRun& run, const Streams& io);

}  // namespace nimbrel::companion
