#include "nimbrel-data/network/network_table.h"

#include <algorithm>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/month_files.h"
#include "values/conversions.h"

namespace nimbrel::companion::network {

namespace {

using values::UnitSystem;

// A station's figures in `units`.
StationMonth In(StationMonth s, UnitSystem units) {
    if (units == UnitSystem::Metric) return s;
    for (std::optional<double>* t : {&s.meanHigh, &s.meanLow, &s.mean})
        if (*t) **t = values::FahrenheitFromCelsius(**t);
    if (s.precipitation) *s.precipitation = values::InchesFromMillimetres(*s.precipitation);
    for (std::optional<Extreme>* extreme : {&s.highest, &s.lowest})
        if (*extreme) (*extreme)->value = values::FahrenheitFromCelsius((*extreme)->value);
    return s;
}

// The characters of UTF-8 text.
size_t Width(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Figure(const std::optional<double>& value, int decimals) { return value ? Fixed(*value, decimals) : ""; }

std::string ExtremeText(const std::optional<Extreme>& extreme) {
    if (!extreme) return "";
    std::string days;
    for (int day : extreme->days) days += (days.empty() ? "" : ", ") + std::to_string(day);
    return Fixed(extreme->value, 1) + " (" + days + ")";
}

nlohmann::ordered_json Json(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Json(const std::optional<Extreme>& extreme) {
    if (!extreme) return nullptr;
    return {{"value", extreme->value}, {"days", extreme->days}};
}

}  // namespace

std::string NetworkText(const std::vector<StationMonth>& stations, values::CivilDate month, UnitSystem units) {
    const bool metric = units == UnitSystem::Metric;
    std::vector<std::vector<std::string>> table = {
        {"station", "days", "mean high", "mean low", "mean", "precip", "highest", "lowest", "name"}};
    for (const StationMonth& given : stations) {
        const StationMonth s = In(given, units);
        table.push_back({s.id, std::to_string(s.days), Figure(s.meanHigh, 1), Figure(s.meanLow, 1), Figure(s.mean, 1),
                         Figure(s.precipitation, metric ? 1 : 2), ExtremeText(s.highest), ExtremeText(s.lowest),
                         Printable(s.name.value_or(""))});
    }
    // Texts to the left, numbers to the right; the name last, as long as it is.
    const std::vector<bool> left = {true, false, false, false, false, false, true, true, true};
    std::vector<size_t> widths(left.size(), 0);
    for (const auto& row : table)
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    std::string text = "Stations in " + MonthLabel(month.month, month.year) +
                       (metric ? " (\u00B0C, mm)\n\n" : " (\u00B0F, inches)\n\n");
    for (const auto& row : table) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string gap(widths[c] - Width(row[c]), ' ');
            line += (c == 0 ? "" : "  ") + (left[c] ? row[c] + gap : gap + row[c]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
    }
    return text;
}

nlohmann::ordered_json NetworkJson(const std::vector<StationMonth>& stations, values::CivilDate month,
                                   UnitSystem units) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StationMonth& given : stations) {
        const StationMonth s = In(given, units);
        list.push_back({{"id", s.id},
                        {"name", s.name ? nlohmann::ordered_json(*s.name) : nlohmann::ordered_json(nullptr)},
                        {"latitude", Json(s.latitude)},
                        {"longitude", Json(s.longitude)},
                        {"days", s.days},
                        {"mean_high", Json(s.meanHigh)},
                        {"mean_low", Json(s.meanLow)},
                        {"mean", Json(s.mean)},
                        {"precipitation", Json(s.precipitation)},
                        {"highest_high", Json(s.highest)},
                        {"lowest_low", Json(s.lowest)}});
    }
    return {{"month", values::IsoMonth(month)}, {"units", values::UnitName(units)}, {"stations", list}};
}

}  // namespace nimbrel::companion::network
