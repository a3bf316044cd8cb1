#include "nimbrel-data/logbook/formats/json_writer.h"

#include <string>

namespace nimbrel::companion {

namespace {

// A day's object: its keys the column names, in column order, each value after "KEY" and `colon`, one after the
// other with `comma` between them, between `open` and `close`.
struct ObjectLayout {
    const char* open;
    const char* colon;
    const char* comma;
    const char* close;
};

void AppendObject(std::string& json, const DayValuesRow& values, const ObjectLayout& layout) {
    json += layout.open;
    for (size_t i = 0; i < kColumnCount; ++i) {
        if (i > 0) json += layout.comma;
        json += '"';
        json += ColumnName(static_cast<Column>(i));
        json += layout.colon;
        AppendJsonValue(json, values[i]);
    }
    json += layout.close;
}

// The array as the days come, exactly as the whole document would be written with an indent of two: each object
// one level in.
class JsonWriter : public BufferedDayWriter {
public:
    explicit JsonWriter(std::ostream& out) : BufferedDayWriter(out) {}
    void Day(const DayValuesRow& values) override {
        text_ += first_ ? "[\n" : ",\n";
        first_ = false;
        AppendObject(text_, values, {"  {\n    ", "\": ", ",\n    ", "\n  }"});
        HandOn();
    }
    void End() override {
        text_ += first_ ? "[]\n" : "\n]\n";
        HandOn(true);
    }

private:
    bool first_ = true;
};

class NdjsonWriter : public BufferedDayWriter {
public:
    explicit NdjsonWriter(std::ostream& out) : BufferedDayWriter(out) {}
    void Day(const DayValuesRow& values) override {
        AppendObject(text_, values, {"{", "\":", ",", "}\n"});
        HandOn();
    }
    void End() override { HandOn(true); }
};

}  // namespace

std::unique_ptr<DayWriter> MakeJsonWriter(std::ostream& out) { return std::make_unique<JsonWriter>(out); }
std::unique_ptr<DayWriter> MakeNdjsonWriter(std::ostream& out) { return std::make_unique<NdjsonWriter>(out); }

}  // namespace nimbrel::companion
