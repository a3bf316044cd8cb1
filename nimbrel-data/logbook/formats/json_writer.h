#pragma once
// export --format json: one document, an array of an object a day (keys the column names), indented by two.
// export --format ndjson: the same objects, one a line.
#include "nimbrel-data/logbook/day_writer.h"

namespace nimbrel::companion {

std::unique_ptr<DayWriter> MakeJsonWriter(std::ostream& out);
std::unique_ptr<DayWriter> MakeNdjsonWriter(std::ostream& out);

}  // namespace nimbrel::companion
