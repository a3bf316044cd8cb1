#include "nimbrel-data/site/climate_pages.h"

#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/climate/records_forms.h"
#include "nimbrel-data/climate/thresholds.h"
#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

namespace {

using namespace climate;

std::string Span(const std::optional<YearSpan>& span) {
    if (!span) return "";
    return span->first == span->last ? std::to_string(span->first)
                                     : std::to_string(span->first) + " to " + std::to_string(span->last);
}

std::vector<Cell> NormalCells(std::string name, const Normal& n, UnitSystem units) {
    return {{std::move(name), ""},
            {OrNone(n.meanHigh, Tenths), ""},
            {OrNone(n.meanLow, Tenths), ""},
            {OrNone(n.mean, Tenths), ""},
            {std::to_string(n.temperatureYears), ""},
            {Span(n.temperatureSpan), ""},
            {n.precipitation ? Amount(*n.precipitation, units) : std::string(kNone), ""},
            {OrNone(n.precipitationDays, Tenths), ""},
            {std::to_string(n.precipitationYears), ""},
            {Span(n.precipitationSpan), ""}};
}

Table RecordsTable(std::string id, std::string caption, const Records& records, UnitSystem units) {
    Table table;
    table.id = std::move(id);
    table.caption = std::move(caption);
    table.header = {"RECORD", "VALUE", "DATES"};
    for (RecordKind kind : kRecordKinds) {
        const std::optional<Record>& r = records[kind];
        std::string dates;
        if (r)
            for (const values::CivilDate& date : r->when) dates += (dates.empty() ? "" : ", ") + DateOf(kind, date);
        table.rows.push_back({{std::string(RecordName(kind)), ""},
                              {r ? ValueText(kind, r->value, units) : std::string(kNone), ""},
                              {std::move(dates), ""}});
    }
    return table;
}

}  // namespace

std::string ClimatePageHtml(const SiteFrame& frame, const Normals& normals) {
    const UnitSystem units = frame.heading.units;
    Page page = frame.NewPage(std::string(kClimatePage), "Climate");
    page.Paragraph("These are the observer's own normals, worked out from this log: for each calendar month, the "
                   "mean over every year whose month qualifies (for temperature at most 4 days missing, for "
                   "precipitation complete), given from " +
                   std::to_string(normals.minYears) + " such years. Official normals rest on " +
                   std::to_string(kOfficialYears) + " years.");
    page.Links("Climate", {{"The records of the log", std::string(kRecordsPage)}});
    Table table;
    table.id = "normals";
    table.caption = "Normals (" + std::string(TemperatureLabel(units)) + ", " + std::string(AmountLabel(units)) +
                    "; PRECIP DAYS: days with " + Amount(ThresholdsOf(units).precipitation[0], units) + " " +
                    std::string(AmountLabel(units)) + " or more)";
    table.header = {"MONTH", "MEAN HIGH", "MEAN LOW", "MEAN", "YEARS", "SPAN", "PRECIP", "PRECIP DAYS", "YEARS",
                    "SPAN"};
    for (int m = 0; m < 12; ++m)
        table.rows.push_back(NormalCells(std::string(MonthName(m + 1)), normals.months[static_cast<size_t>(m)], units));
    table.foot.push_back(NormalCells("Year", normals.year, units));
    page.AddTable(table);
    return page.Html();
}

std::string RecordsPageHtml(const SiteFrame& frame, const Records& all, const std::array<Records, 12>& byMonth) {
    const UnitSystem units = frame.heading.units;
    Page page = frame.NewPage(std::string(kRecordsPage), "Records");
    page.Paragraph("The wettest and the driest month and the most snow days are of complete months; the wettest day "
                   "and month and the most snow days need more than nothing. Every date of a tie is listed.");
    page.AddTable(RecordsTable("records", "All-time records", all, units));
    for (int m = 0; m < 12; ++m)
        page.AddTable(RecordsTable("records-" + std::to_string(m + 1), "Records of " + std::string(MonthName(m + 1)),
                                   byMonth[static_cast<size_t>(m)], units));
    return page.Html();
}

}  // namespace nimbrel::companion::site
