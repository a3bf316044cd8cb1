#pragma once
// The days of a CSV file for import: each row read into a day record through the column map, or through export's
// own columns without one, and held to the day entry's checks. A row becomes the day its day column or the day of
// its date names, or else the day after the row before; a date also says the row's month.
#include <optional>
#include <string>
#include <vector>

#include "log/records/month_naming.h"
#include "nimbrel-data/logbook/column_map.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/month_import.h"

namespace nimbrel::companion {

struct RowNote {
    int line = 0;
    std::string message;
};

struct CsvDay {
    IncomingDay day;
    // The month of the row's date: its year and month, and the naming of the month file that the file column names
    // when that is this month's file (else the current naming). Nothing when the rows carry no date.
    std::optional<weatherlog::NamedMonth> month;
};

struct CsvDays {
    std::vector<CsvDay> days;       // the rows that passed, in file order
    std::vector<RowNote> refusals;  // one for each field of a row that did not
    std::vector<RowNote> warnings;  // values the day entry takes that no weather has: stored as they are
    int problemLine = 0;            // a problem with the file as a whole (its header), and its line
    std::string problem;
};

// `map` names the columns to read and other columns are left alone; without one (null), the header holds export's
// columns only, in any order, and any other is a problem. With `decimalComma` (a file separated by semicolons, as
// a German or French spreadsheet writes it) a number's decimals follow a comma or a point, and a date may also be
// written dd.mm.yyyy or dd/mm/yyyy.
// The rows are read from `reader` to its end; when it stops at a problem, its Problem() says so and the days are
// not to be used.
CsvDays DaysFromCsv(CsvReader& reader, const ColumnMap* map, bool decimalComma = false);

}  // namespace nimbrel::companion
