#pragma once
// export --format csv: RFC 4180, a header line of the column names, then a record a day.
#include "nimbrel-data/logbook/day_writer.h"

namespace nimbrel::companion {

std::unique_ptr<DayWriter> MakeCsvWriter(std::ostream& out);

}  // namespace nimbrel::companion
