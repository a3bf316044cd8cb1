#include "nimbrel-data/climate/normals_forms.h"

#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/climate/summary_json.h"
#include "nimbrel-data/common/conventions.h"
#include "values/unit_system.h"

namespace nimbrel::companion::climate {

using nlohmann::ordered_json;

namespace {

std::string Span(const std::optional<YearSpan>& span) {
    if (!span) return std::string(kNone);
    return span->first == span->last ? std::to_string(span->first)
                                     : std::to_string(span->first) + "-" + std::to_string(span->last);
}

std::string Row(std::string_view name, const Normal& n, UnitSystem u) {
    auto tenths = [](const std::optional<double>& v) { return OrNone(v, Tenths); };
    return std::string(name) + Right(tenths(n.meanHigh), 8) + Right(tenths(n.meanLow), 7) + Right(tenths(n.mean), 7) +
           Right(std::to_string(n.temperatureYears), 7) + "  " + Padded(Span(n.temperatureSpan), 11) +
           Right(n.precipitation ? Amount(*n.precipitation, u) : std::string(kNone), 7) +
           Right(tenths(n.precipitationDays), 7) + Right(std::to_string(n.precipitationYears), 7) + "  " +
           Span(n.precipitationSpan) + "\n";
}

ordered_json SpanJson(const std::optional<YearSpan>& span) {
    if (!span) return nullptr;
    return {{"first", span->first}, {"last", span->last}};
}

ordered_json NormalJson(const Normal& n) {
    return {{"temperature_years", n.temperatureYears},
            {"precipitation_years", n.precipitationYears},
            {"temperature_span", SpanJson(n.temperatureSpan)},
            {"precipitation_span", SpanJson(n.precipitationSpan)},
            {"mean_high", Figure(n.meanHigh)},
            {"mean_low", Figure(n.meanLow)},
            {"mean", Figure(n.mean)},
            {"precipitation", Figure(n.precipitation)},
            {"precipitation_days", Figure(n.precipitationDays)}};
}

}  // namespace

std::string NormalsText(const std::string& place, UnitSystem u, const Normals& normals) {
    const Thresholds& t = ThresholdsOf(u);
    std::string text = "NORMALS of the observer's own log\nPlace: " + place +
                       "\nUnits: " + std::string(TemperatureLabel(u)) + ", " + std::string(AmountLabel(u)) + "\n";
    text +=
        "For each calendar month, the mean over the years whose month qualifies: for\n"
        "temperature with at most " +
        std::to_string(kMostDaysMissing) +
        " days missing, for precipitation only when complete.\n"
        "Days with precipitation: " +
        Amount(t.precipitation[0], u) + " " + std::string(AmountLabel(u)) +
        " or more. The year's normal is over the\n"
        "years whose twelve months qualify. A normal is given from " +
        std::to_string(normals.minYears) +
        " qualifying\n"
        "years; fewer, and the month shows only how many it has.\n"
        "These are the observer's own normals: official normals rest on " +
        std::to_string(kOfficialYears) + " years.\n\n";
    text += "      ------------- TEMPERATURE -------------   ------ PRECIPITATION ------\n";
    text += "         HIGH    LOW   MEAN  YEARS  SPAN          TOTAL   DAYS  YEARS  SPAN\n";
    for (int m = 1; m <= 12; ++m) text += Row(std::string(MonthAbbreviation(m)) + "  ", normals.months[m - 1], u);
    text += Row("YEAR ", normals.year, u);
    return text;
}

ordered_json NormalsJson(const std::string& place, UnitSystem units, const Normals& normals) {
    ordered_json months = ordered_json::array();
    for (int m = 1; m <= 12; ++m) {
        ordered_json month = {{"month", m}};
        month.update(NormalJson(normals.months[m - 1]));
        months.push_back(month);
    }
    return {{"units", values::UnitName(units)},
            {"place", place},
            {"min_years", normals.minYears},
            {"months", months},
            {"year", NormalJson(normals.year)}};
}

}  // namespace nimbrel::companion::climate
