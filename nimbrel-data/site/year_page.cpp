#include "nimbrel-data/site/year_page.h"

#include "nimbrel-data/charting/chart_units.h"
#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/climate/thresholds.h"
#include "nimbrel-data/site/month_page.h"
#include "nimbrel-data/site/site_charts.h"
#include "nimbrel-data/site/site_paths.h"
#include "values/civil_date.h"

namespace nimbrel::companion::site {

namespace {

using namespace climate;

template <typename When, typename Show>
std::string Occasions(const std::optional<Extreme<When>>& extreme, Show show) {
    std::string text;
    if (extreme)
        for (const When& when : extreme->when) text += (text.empty() ? "" : ", ") + show(when);
    return text;
}
std::string DayNumber(int day) { return std::to_string(day); }
std::string Date(values::CivilDate date) { return values::IsoDate(date); }

template <typename When>
std::string ValueOf(const std::optional<Extreme<When>>& extreme, std::string (*format)(double)) {
    return extreme ? format(extreme->value) : std::string(kNone);
}

// The cells of a month's or the year's row of the temperature table.
template <typename Totals, typename Show>
std::vector<Cell> TemperatureCells(Cell first, const Totals& t, const std::optional<Departure>& departure, Show show) {
    return {std::move(first),
            {OrNone(t.meanHigh, Tenths), ""},
            {OrNone(t.meanLow, Tenths), ""},
            {OrNone(t.mean, Tenths), ""},
            {departure && departure->mean ? SignedTenths(*departure->mean) : std::string(kNone), ""},
            {Tenths(t.hdd), ""},
            {Tenths(t.cdd), ""},
            {ValueOf(t.highestHigh, Whole), ""},
            {Occasions(t.highestHigh, show), ""},
            {ValueOf(t.lowestLow, Whole), ""},
            {Occasions(t.lowestLow, show), ""},
            {std::to_string(t.daysHighAtLeastHot), ""},
            {std::to_string(t.daysHighAtMostFreezing), ""},
            {std::to_string(t.daysLowAtMostFreezing), ""},
            {std::to_string(t.daysLowAtMostCold), ""}};
}

template <typename Totals, typename Show>
std::vector<Cell> PrecipitationCells(Cell first, const Totals& t, const std::optional<Departure>& departure,
                                     UnitSystem units, Show show) {
    std::vector<Cell> cells{std::move(first),
                            {Amount(t.precipitation, units), ""},
                            {departure && departure->precipitation ? SignedAmount(*departure->precipitation, units)
                                                                   : std::string(kNone),
                             ""},
                            {t.wettestDay ? Amount(t.wettestDay->value, units) : std::string(kNone), ""},
                            {Occasions(t.wettestDay, show), ""}};
    for (int count : t.daysPrecipitationAtLeast) cells.push_back({std::to_string(count), ""});
    cells.push_back({std::to_string(t.snowDays), ""});
    return cells;
}

Table TemperatureTable(const YearSummary& year, UnitSystem units) {
    const Thresholds& th = ThresholdsOf(units);
    Table table;
    table.id = "year-temperature";
    table.caption = "Temperature, " + std::to_string(year.totals.year) + " (" +
                    std::string(TemperatureLabel(units)) + "; DEP: the mean's departure from its normal)";
    table.header = {"MONTH", "MEAN MAX", "MEAN MIN", "MEAN", "DEP", "HDD", "CDD", "HIGH", "DAY", "LOW", "DAY",
                    "MAX >= " + Whole(th.hotHigh), "MAX <= " + Whole(th.freezing), "MIN <= " + Whole(th.freezing),
                    "MIN <= " + Whole(th.coldLow)};
    for (const MonthSummary& m : year.months)
        table.rows.push_back(TemperatureCells(
            Cell{std::string(MonthAbbreviation(m.totals.month)), MonthPage(m.totals.year, m.totals.month)}, m.totals,
            m.departure, DayNumber));
    table.foot.push_back(TemperatureCells(Cell{"YEAR", ""}, year.totals, year.departure, Date));
    return table;
}

Table PrecipitationTable(const YearSummary& year, UnitSystem units) {
    const Thresholds& th = ThresholdsOf(units);
    Table table;
    table.id = "year-precipitation";
    table.caption = "Precipitation, " + std::to_string(year.totals.year) + " (" + std::string(AmountLabel(units)) +
                    "; DEP: the total's departure from its normal)";
    table.header = {"MONTH", "TOTAL", "DEP", "WETTEST", "DAY"};
    for (double at : th.precipitation) table.header.push_back(">= " + Amount(at, units));
    table.header.push_back("SNOW DAYS");
    for (const MonthSummary& m : year.months)
        table.rows.push_back(PrecipitationCells(
            Cell{std::string(MonthAbbreviation(m.totals.month)), MonthPage(m.totals.year, m.totals.month)}, m.totals,
            m.departure, units, DayNumber));
    table.foot.push_back(PrecipitationCells(Cell{"YEAR", ""}, year.totals, year.departure, units, Date));
    return table;
}

std::string FrostText(const std::optional<Frost>& frost) {
    if (!frost) return "none recorded";
    const char* bound = frost->bound == FrostBound::Exact       ? ""
                        : frost->bound == FrostBound::NotEarlier ? " (or later: days are missing after it)"
                                                                 : " (or earlier: days are missing before it)";
    return Date(frost->date) + ", a low of " + Whole(frost->low) + bound;
}

std::string SpellText(const std::optional<Spell>& spell) {
    if (!spell) return "none";
    return std::to_string(spell->days) + (spell->days == 1 ? " day, " : " days, ") + Date(spell->first) + " to " +
           Date(spell->last);
}

Table SeasonTable(const SeasonReport& s) {
    Table table;
    table.id = "season";
    table.caption = "The season " + Date(s.period.first) + " to " + Date(s.period.last) + " (frost: a low of " +
                    Whole(s.frostThreshold) + " " + std::string(TemperatureLabel(s.units)) + " or less)";
    table.header = {"FIGURE", "VALUE"};
    table.rows = {{{"Last frost of spring", ""}, {FrostText(s.frost.lastSpring), ""}},
                  {{"First frost of autumn", ""}, {FrostText(s.frost.firstAutumn), ""}},
                  {{"Frost-free days", ""},
                   {s.frost.frostFreeDays ? std::to_string(*s.frost.frostFreeDays) : std::string(kNone), ""}},
                  {{"Longest dry spell", ""}, {SpellText(s.drySpell), ""}},
                  {{"Longest wet spell", ""}, {SpellText(s.wetSpell), ""}}};
    return table;
}

Table GrowingTable(const SeasonReport& s) {
    Table table;
    table.id = "gdd";
    table.caption = "Growing degree days from " + Date(s.period.first) + " to each month's end (base " +
                    Whole(s.gddBase) + ", highs capped at " + Whole(s.gddCap) + " " +
                    std::string(TemperatureLabel(s.units)) + ")";
    table.header = {"MONTH", "GDD"};
    for (int i = 0; i < 12; ++i) {
        const int month = (s.period.first.month - 1 + i) % 12 + 1;
        table.rows.push_back({{std::string(MonthAbbreviation(month)), ""}, {OrNone(s.gdd[month - 1], Tenths), ""}});
    }
    return table;
}

}  // namespace

chart::YearChartRequest YearAgainstNormals(const YearView& year, const Normals& normals, const SiteFrame& frame) {
    chart::YearChartRequest request;
    request.title = (frame.title.empty() ? "" : frame.title + ", ") + std::to_string(year.summary.totals.year) +
                    " against the normals";
    request.units = frame.heading.units;
    for (size_t m = 0; m < 12; ++m) {
        request.mean[m].normal = normals.months[m].mean;
        request.precipitation[m].normal = normals.months[m].precipitation;
    }
    for (const MonthSummary& month : year.summary.months) {
        const size_t m = static_cast<size_t>(month.totals.month - 1);
        request.mean[m].value = month.totals.mean;
        if (month.totals.daysRecorded > 0) request.precipitation[m].value = month.totals.precipitation;
    }
    return request;
}

std::string YearPageHtml(const SiteFrame& frame, const YearView& year) {
    const int number = year.summary.totals.year;
    const UnitSystem units = frame.heading.units;
    Page page = frame.NewPage(YearPage(number), "The year " + YearFolder(number));
    std::vector<Link> around;
    if (year.previous) around.push_back({"Previous: " + YearFolder(*year.previous), YearPage(*year.previous)});
    if (year.next) around.push_back({"Next: " + YearFolder(*year.next), YearPage(*year.next)});
    page.Links("Years", around);
    const YearTotals& t = year.summary.totals;
    page.Paragraph(std::to_string(t.daysRecorded) + " of " + std::to_string(t.daysInYear) + " days recorded in " +
                   std::to_string(t.monthsRecorded) + (t.monthsRecorded == 1 ? " month." : " months."));
    page.Figure(YearChart(number),
                "Chart of each month's mean temperature and precipitation in " + std::to_string(number) +
                    " against its normal; the tables below hold the same numbers.",
                "The months of " + std::to_string(number) + " against the normals (" + UnitsLine(units) + ")",
                kChartSize);
    page.AddTable(TemperatureTable(year.summary, units));
    page.AddTable(PrecipitationTable(year.summary, units));
    page.Heading("The season");
    page.AddTable(SeasonTable(year.season));
    page.AddTable(GrowingTable(year.season));
    return page.Html();
}

}  // namespace nimbrel::companion::site
