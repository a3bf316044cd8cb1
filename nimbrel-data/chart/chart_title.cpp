#include "nimbrel-data/chart/chart_title.h"

#include <algorithm>
#include <cstdint>

#include "console/cp437.h"
#include "location/records/location_file.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

std::string CityOfLocationFile(std::string_view bytes) {
    const location::LocationFile file = location::ParseLocationFile(bytes);
    const auto finished = std::find_if(file.records.rbegin(), file.records.rend(),
                                       [](const location::LocationRecord& r) { return !r.doneFlag.empty(); });
    std::string utf8;
    if (finished != file.records.rend())
        for (char c : finished->city) utf8 += console::Glyph(static_cast<uint8_t>(c));
    return utf8;
}

std::string ChartTitle(std::string_view city, const std::vector<chart::ChartMonth>& months) {
    if (months.empty()) return std::string(city);
    const chart::ChartMonth& first = months.front();
    const chart::ChartMonth& last = months.back();
    std::string when = MonthLabel(first.month, first.year);
    if (first.month != last.month || first.year != last.year) {
        when = first.year == last.year && first.year != 0 ? std::string(chart::MonthName(first.month)) : when;
        when += " to " + MonthLabel(last.month, last.year);
    }
    return city.empty() ? when : std::string(city) + ", " + when;
}

}  // namespace nimbrel::companion
