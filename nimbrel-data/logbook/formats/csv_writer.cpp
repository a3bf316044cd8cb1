#include "nimbrel-data/logbook/formats/csv_writer.h"

#include "nimbrel-data/logbook/csv.h"

namespace nimbrel::companion {

namespace {

class CsvWriter : public DayWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}
    void Begin() override { out_ << CsvRecord(ColumnNames()); }
    void Day(const DayValuesRow& values) override { out_ << CsvRecord(ValueTexts(values)); }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<DayWriter> MakeCsvWriter(std::ostream& out) { return std::make_unique<CsvWriter>(out); }

}  // namespace nimbrel::companion
