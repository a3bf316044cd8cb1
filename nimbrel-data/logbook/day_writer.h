#pragma once
// What export writes its days through: one writer a format, each in a file of its own under formats/, and the one
// table that names them. A writer is handed the days in order and writes each at once, so that memory stays the
// same whatever the log's size.
//
// A new format is one file in formats/ with its Make...Writer, and one line in kExportFormats (export_formats.cpp).
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "nimbrel-data/logbook/day_columns.h"

namespace nimbrel::companion {

using DayValuesRow = std::array<Value, kColumnCount>;

class DayWriter {
public:
    virtual ~DayWriter() = default;
    // Before the first day.
    virtual void Begin() {}
    virtual void Day(const DayValuesRow& values) = 0;
    // After the last one (also when there was none).
    virtual void End() {}
};

struct ExportFormat {
    std::string name;  // as --format names it
    std::unique_ptr<DayWriter> (*make)(std::ostream& out);
};

// Every format export writes, the default first.
const std::vector<ExportFormat>& ExportFormats();

}  // namespace nimbrel::companion
