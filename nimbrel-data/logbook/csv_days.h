#pragma once
// The days of a CSV file for import: each row read into a day record through the column map, or through export's
// own columns without one, and held to the day entry's checks. A row becomes the day its day column or the day of
// its date names (the month and year of a date are not looked at), or else the day after the row before.
#include <string>
#include <vector>

#include "nimbrel-data/logbook/column_map.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/month_import.h"

namespace nimbrel::companion {

struct RowRefusal {
    int line = 0;
    std::string message;
};

struct CsvDays {
    std::vector<IncomingDay> days;     // the rows that passed, in file order
    std::vector<RowRefusal> refusals;  // one for each field of a row that did not
    int problemLine = 0;               // a problem with the file as a whole (its header), and its line
    std::string problem;
};

// `map` names the columns to read and other columns are left alone; without one (null), the header holds export's
// columns only, in any order, and any other is a problem.
CsvDays DaysFromCsv(const CsvTable& table, const ColumnMap* map);

}  // namespace nimbrel::companion
