#include "nimbrel-data/climate/log_normals.h"

#include "nimbrel-data/climate/year_totals.h"

namespace nimbrel::companion::climate {

Normals NormalsOfLog(const ClimateLog& log, UnitSystem units, int minYears, std::vector<std::string>& notes) {
    NormalsBuilder builder;
    std::vector<MonthTotals> year;  // the months of the year being read
    auto endYear = [&] {
        if (!year.empty()) builder.Add(SummariseYear(year.front().year, year));
        year.clear();
    };
    ForEachMonth(log.months, units, notes, [&](const MonthDays& month) {
        if (!year.empty() && year.front().year != month.year) endYear();
        year.push_back(SummariseMonth(month.year, month.month, month.days, units, DefaultBases(units)));
        builder.Add(year.back());
    });
    endYear();
    return builder.Result(minYears);
}

}  // namespace nimbrel::companion::climate
