#include "nimbrel-data/charting/chart_title.h"

#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion {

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
