#include "nimbrel-data/logbook/formats/json_writer.h"

#include <nlohmann/json.hpp>
#include <string>

namespace nimbrel::companion {

namespace {

nlohmann::ordered_json DayObject(const DayValuesRow& values) {
    static const std::vector<std::string> names = ColumnNames();
    nlohmann::ordered_json day = nlohmann::ordered_json::object();
    for (size_t i = 0; i < kColumnCount; ++i) day[names[i]] = ValueJson(values[i]);
    return day;
}

// The array is written as the days come, exactly as the whole document would dump with an indent of two: each
// object one level in.
class JsonWriter : public DayWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    void Day(const DayValuesRow& values) override {
        out_ << (first_ ? "[\n  " : ",\n  ");
        first_ = false;
        const std::string object = DayObject(values).dump(2);
        for (char c : object) {
            out_ << c;
            if (c == '\n') out_ << "  ";
        }
    }
    void End() override { out_ << (first_ ? "[]\n" : "\n]\n"); }

private:
    std::ostream& out_;
    bool first_ = true;
};

class NdjsonWriter : public DayWriter {
public:
    explicit NdjsonWriter(std::ostream& out) : out_(out) {}
    void Day(const DayValuesRow& values) override { out_ << DayObject(values).dump() << '\n'; }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<DayWriter> MakeJsonWriter(std::ostream& out) { return std::make_unique<JsonWriter>(out); }
std::unique_ptr<DayWriter> MakeNdjsonWriter(std::ostream& out) { return std::make_unique<NdjsonWriter>(out); }

}  // namespace nimbrel::companion
