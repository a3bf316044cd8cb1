#include "nimbrel-data/logbook/day_writer.h"
#include "nimbrel-data/logbook/formats/csv_writer.h"
#include "nimbrel-data/logbook/formats/json_writer.h"

namespace nimbrel::companion {

const std::vector<ExportFormat>& ExportFormats() {
    static const std::vector<ExportFormat> formats = {
        {"csv", MakeCsvWriter},
        {"json", MakeJsonWriter},
        {"ndjson", MakeNdjsonWriter},
    };
    return formats;
}

}  // namespace nimbrel::companion
