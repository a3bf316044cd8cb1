// nimbrel-data import's reading of a CSV file, and export's writing of what it stored, one after the other.
// Input: a control byte (bit 0: ';' separates the fields, with decimal commas; bit 1: read through a column map of
// the seven readings by export's names, so that other columns are left alone; bit 2: the map names the date too),
// then the text.
// Whenever the text imports into empty months (no problem, no row refused, each month's days running on from day
// 1), what export writes of those records imports again as the same records, bit for bit, into the same months,
// and exports as the same text.
#include <map>
#include <sstream>
#include <tuple>

#include "fuzz/fuzz_support.h"
#include "nimbrel-data/logbook/csv.h"
#include "nimbrel-data/logbook/csv_days.h"
#include "nimbrel-data/logbook/formats/csv_writer.h"
#include "nimbrel-data/logbook/month_plan.h"

using namespace nimbrel;
using namespace nimbrel::companion;
using weatherlog::DayRecord;
using weatherlog::NamedMonth;

namespace {

// The month files an import makes, in date order, each as its records' bytes.
using Months = std::map<std::tuple<int, int, weatherlog::Naming>, std::string>;

std::optional<Months> Import(const std::string& text, char separator, const ColumnMap* map) {
    CsvReader reader(text, separator);
    CsvDays days = DaysFromCsv(reader, map, separator == ';');
    if (!reader.Problem().empty() || !days.problem.empty() || !days.refusals.empty() || days.days.empty())
        return std::nullopt;
    std::map<std::tuple<int, int, weatherlog::Naming>, IncomingMonth> incoming;
    for (CsvDay& d : days.days) {
        const NamedMonth month = d.month.value_or(NamedMonth{1, 1992, weatherlog::Naming::Current});
        IncomingMonth& in = incoming[{month.year, month.month, month.naming}];
        in.month = month;
        in.days.push_back(std::move(d.day));
    }
    Months months;
    for (const auto& [key, in] : incoming) {
        const MonthPlan plan = PlanMonth(std::nullopt, in, ImportMode::New, false, "NIM-1992.JAN");
        if (!plan.problems.empty()) return std::nullopt;
        FUZZ_CHECK(plan.first == 1, "a month written from day %d", plan.first);
        std::string bytes;
        for (const DayRecord& d : plan.written) bytes += weatherlog::EncodeDay(d);
        months[key] = bytes;
    }
    return months;
}

// What export writes of the months: their days as stored.
std::string Export(const Months& months) {
    std::ostringstream out;
    const std::unique_ptr<DayWriter> writer = MakeCsvWriter(out);
    writer->Begin();
    for (const auto& [key, bytes] : months) {
        const auto& [year, month, naming] = key;
        const std::string name =
            weatherlog::StoredName(weatherlog::LongName(month, static_cast<int16_t>(year), naming));
        for (size_t at = 0; at < bytes.size(); at += weatherlog::kRecordSize) {
            const int n = static_cast<int>(at / weatherlog::kRecordSize) + 1;
            writer->Day(DayValues({name, year, month, n},
                                  weatherlog::DecodeDay(bytes.substr(at, weatherlog::kRecordSize)), std::nullopt));
        }
    }
    writer->End();
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const uint8_t ctl = r.byte();
    const char separator = (ctl & 1) ? ';' : ',';
    std::optional<ColumnMap> map;
    if (ctl & 2) {
        map.emplace();
        for (const char* name : {"high", "low", "barometer", "dry_bulb", "wet_bulb", "precipitation", "cloud_cover"})
            map->fields.emplace_back(*ColumnNamed(name), name);
        if (ctl & 4) map->fields.emplace_back(Column::Date, "date");
    }
    const std::string text = r.rest();

    const std::optional<Months> first = Import(text, separator, map ? &*map : nullptr);
    if (!first) return 0;
    const std::string exported = Export(*first);
    const std::optional<Months> second = Import(exported, ',', nullptr);
    FUZZ_CHECK(second.has_value(), "the export of an import is refused:\n%s", exported.c_str());
    FUZZ_CHECK(second->size() == first->size(), "%zu months, then %zu", first->size(), second->size());
    for (auto a = first->begin(), b = second->begin(); a != first->end(); ++a, ++b) {
        FUZZ_CHECK(a->first == b->first, "months differ after the round trip");
        FUZZ_CHECK(a->second == b->second, "records differ after the round trip: %s then %s",
                   fuzz::Hex(a->second).c_str(), fuzz::Hex(b->second).c_str());
    }
    FUZZ_CHECK(Export(*second) == exported, "the second export differs from the first");
    return 0;
}
