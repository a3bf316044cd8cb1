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

// What the writers share: the text of the days gathered in one buffer and handed to the stream in large pieces,
// without a piece of text made for each value.
class BufferedDayWriter : public DayWriter {
protected:
    explicit BufferedDayWriter(std::ostream& out) : out_(out) { text_.reserve(2 * kPiece); }
    // Hands what `text_` holds on when it holds a piece's worth, or always with `all`.
    void HandOn(bool all = false) {
        if (!all && text_.size() < kPiece) return;
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
    std::string text_;  // what is written and not yet handed on

private:
    static constexpr size_t kPiece = 1 << 16;
    std::ostream& out_;
};

struct ExportFormat {
    std::string name;  // as --format names it
    std::unique_ptr<DayWriter> (*make)(std::ostream& out);
};

// Every format export writes, the default first.
const std::vector<ExportFormat>& ExportFormats();

}  // namespace nimbrel::companion
