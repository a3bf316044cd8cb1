#include "nimbrel-data/climate/summary_report.h"

namespace nimbrel::companion::climate {

MonthSummary SummaryOf(const MonthDays& month, const SummaryHeading& heading, const Normals& normals) {
    MonthSummary summary;
    summary.totals = SummariseMonth(month.year, month.month, month.days, heading.units, heading.bases);
    summary.days = month.days;
    summary.normal = normals.months[month.month - 1];
    summary.departure = DepartureOf(summary.totals, normals);
    return summary;
}

YearSummary YearSummaryOf(int year, std::vector<MonthSummary> months, const Normals& normals) {
    YearSummary summary;
    std::vector<MonthTotals> totals;
    for (MonthSummary& month : months) {
        month.days.clear();
        totals.push_back(month.totals);
    }
    summary.months = std::move(months);
    summary.totals = SummariseYear(year, totals);
    summary.normal = normals.year;
    summary.departure = DepartureOf(summary.totals, normals);
    return summary;
}

}  // namespace nimbrel::companion::climate
