#include "nimbrel-data/logbook/formats/csv_writer.h"

#include "nimbrel-data/logbook/csv.h"

namespace nimbrel::companion {

namespace {

class CsvWriter : public BufferedDayWriter {
public:
    explicit CsvWriter(std::ostream& out) : BufferedDayWriter(out) {}
    void Begin() override { text_ += CsvRecord(ColumnNames()); }
    void Day(const DayValuesRow& values) override {
        for (size_t i = 0; i < kColumnCount; ++i) {
            if (i > 0) text_ += ',';
            AppendCsvValue(text_, values[i]);
        }
        text_ += "\r\n";
        HandOn();
    }
    void End() override { HandOn(true); }
};

}  // namespace

std::unique_ptr<DayWriter> MakeCsvWriter(std::ostream& out) { return std::make_unique<CsvWriter>(out); }

}  // namespace nimbrel::companion
