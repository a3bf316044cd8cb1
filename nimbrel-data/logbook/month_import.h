#pragma once
// Days brought into the month files of the weather log, from a CSV file or a station's database: for each month,
// the checks that need the month as it stands (the days it holds, no gap between days), then every month written
// in one change of the folder, while the program's lock is held on each month file that is there.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "log/records/day_record.h"
#include "log/records/month_naming.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

struct IncomingDay {
    int day = 0;                   // the day of the month it becomes; 0: the day after the one before it
    weatherlog::DayRecord record;  // its day field is set to the day when it is written
    int line = 0;                  // its line in the source, or 0
    std::string label;             // how a message names it in the source ("1992-07-17"); "line 7" when empty
};

// The days of one month as they come in.
struct IncomingMonth {
    weatherlog::NamedMonth month;
    std::vector<IncomingDay> days;  // in the source's order
    // Days that the source has but cannot make, and why ("no reading of outTemp ... within two hours of 12:00"): each
    // is a gap, as a day missing is.
    std::map<int, std::string> unmade;
};

enum class ImportMode {
    New,      // only into a month without days
    Append,   // the days after the month's last day; the days it holds are kept, and skipped in the source
    Replace,  // from day 1 on; days after the last one brought in stay as they were
};

struct ImportRun {
    std::string folder;  // the weather log's
    std::string source;  // the file the days come from, for messages
    ImportMode mode = ImportMode::New;
    bool untilGap = false;  // a gap ends the days written rather than refusing the month
    bool dryRun = false;    // show what would be written (as export's CSV) and write nothing
};

// Writes every month of `months` into its month file, the whole folder's change at once, and says on `io.out` what
// was written, a line a month. When any month cannot take its days as they are (a day missing, twice, past 31, a
// month that holds days already), each problem is one message and nothing is written. Returns the exit status.
int ImportMonths(const std::vector<IncomingMonth>& months, const ImportRun& run, const Streams& io);

}  // namespace nimbrel::companion
