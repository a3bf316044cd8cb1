#include "nimbrel-data/site/index_page.h"

#include "nimbrel-data/chart/chart.h"
#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

namespace {

// A row a year: the year's page, then its twelve months, those the log has linked.
Table MonthsTable(const std::vector<MonthKey>& months) {
    Table table;
    table.id = "months";
    table.caption = "Every month of the log";
    table.header = {"YEAR"};
    for (int month = 1; month <= 12; ++month) table.header.emplace_back(chart::MonthAbbreviation(month));
    for (const MonthKey& key : months) {
        if (table.rows.empty() || table.rows.back().front().text != YearFolder(key.year)) {
            table.rows.push_back({{YearFolder(key.year), YearPage(key.year)}});
            table.rows.back().resize(13);
        }
        table.rows.back()[static_cast<size_t>(key.month)] = {std::string(chart::MonthAbbreviation(key.month)),
                                                             MonthPage(key.year, key.month)};
    }
    return table;
}

}  // namespace

std::string IndexPageHtml(const SiteFrame& frame, const IndexView& index) {
    Page page = frame.NewPage(std::string(kIndexPage), frame.title);
    if (index.latest) {
        const MonthKey key{index.latest->totals.year, index.latest->totals.month};
        page.Heading("Latest month: " + MonthHeading(key));
        page.Links("Latest month", {{"The page of " + MonthHeading(key), MonthPage(key.year, key.month)}});
        AddMonthBody(page, frame, *index.latest);
    } else {
        page.Paragraph("The weather log holds no days yet.");
    }
    if (index.forecast) {
        page.Heading("Latest forecast");
        page.Paragraph("Made " + index.forecast->time.substr(0, 10) + " at " + index.forecast->time.substr(11, 5) + ":");
        for (const std::string& line : index.forecast->lines) page.Paragraph(line);
    }
    if (!index.months.empty()) {
        page.Heading("The months");
        page.AddTable(MonthsTable(index.months));
    }
    return page.Html();
}

}  // namespace nimbrel::companion::site
