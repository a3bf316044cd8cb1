#include "nimbrel-data/climate/summary_text.h"

#include <algorithm>

#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion::climate {

namespace {

std::string Heading(std::string_view title, const SummaryHeading& h, int recorded, int length) {
    const std::string t(TemperatureLabel(h.units));
    std::string text(title);
    text += "\nPlace: " + h.place + "\nUnits: " + UnitsLine(h.units) + "; degree days from ";
    text += h.bases.heating == h.bases.cooling ? Shortest(h.bases.heating) + " " + t
                                               : Shortest(h.bases.heating) + " " + t + " (heating) and " +
                                                     Shortest(h.bases.cooling) + " " + t + " (cooling)";
    text += "\n" + std::to_string(recorded) + " of " + std::to_string(length) + " days recorded\n\n";
    return text;
}

std::string DayList(const std::vector<int>& days) {
    std::string list = days.size() == 1 ? "day " : "days ";
    for (size_t i = 0; i < days.size(); ++i) list += (i ? ", " : "") + std::to_string(days[i]);
    return list;
}

std::string ExtremeLine(std::string_view name, const std::optional<DayExtreme>& extreme, std::string value) {
    if (!extreme) return std::string(name) + ": none\n";
    return std::string(name) + ": " + value + " on " + DayList(extreme->when) + "\n";
}

// Why a month or a year has no departure of its mean or its precipitation, or the departure.
std::string DepartureLine(std::string_view figure, const std::optional<double>& departure, bool qualifies,
                          std::string_view whyNot, int years, int minYears, const std::string& formatted) {
    std::string line = std::string(figure) + ": ";
    if (departure) return line + formatted + " from the normal of " + std::to_string(years) + " years\n";
    if (!qualifies) return line + "no departure (" + std::string(whyNot) + ")\n";
    return line + "no departure (its normal rests on " + std::to_string(years) + (years == 1 ? " year" : " years") +
           ", fewer than " + std::to_string(minYears) + ")\n";
}

std::string Departures(const SummaryHeading& h, const std::optional<Departure>& d, const Normal& normal,
                       bool temperature, bool complete, std::string_view notTemperature, std::string_view notComplete) {
    const std::optional<double> mean = d ? d->mean : std::nullopt;
    const std::optional<double> precipitation = d ? d->precipitation : std::nullopt;
    return DepartureLine("Departure of the mean", mean, temperature, notTemperature, normal.temperatureYears,
                         h.minYears, mean ? SignedTenths(*mean) + " " + std::string(TemperatureLabel(h.units)) : "") +
           DepartureLine(
               "Departure of the precipitation", precipitation, complete, notComplete, normal.precipitationYears,
               h.minYears,
               precipitation ? SignedAmount(*precipitation, h.units) + " " + std::string(AmountLabel(h.units)) : "");
}

}  // namespace

std::string MonthSummaryText(const SummaryHeading& h, const MonthSummary& month) {
    const MonthTotals& m = month.totals;
    const UnitSystem u = h.units;
    const Thresholds& t = ThresholdsOf(u);
    const std::string deg = " " + std::string(TemperatureLabel(u)), amount = " " + std::string(AmountLabel(u));
    std::string text =
        Heading("MONTHLY CLIMATOLOGICAL SUMMARY for " + MonthLabel(m.month, m.year), h, m.daysRecorded, m.daysInMonth);
    text += "DAY  HIGH   LOW  MEAN    HDD    CDD  PRECIP  SNOW    BARO   RH  CLOUD\n";
    auto day = month.days.begin();
    for (int n = 1; n <= m.daysInMonth; ++n) {
        std::string row = Right(std::to_string(n), 3);
        if (day != month.days.end() && day->day == n) {
            const double mean = MeanOf(*day);
            row += Right(Whole(day->high), 6) + Right(Whole(day->low), 6) + Right(Tenths(mean), 6) +
                   Right(Tenths(HeatingDegreeDays(mean, h.bases.heating)), 7) +
                   Right(Tenths(CoolingDegreeDays(mean, h.bases.cooling)), 7) +
                   Right(Amount(day->precipitation, u), 8) + Right(day->snow ? "Y" : "", 6) +
                   Right(Pressure(day->barometer, u), 8) +
                   Right(day->relativeHumidity ? std::to_string(*day->relativeHumidity) : "", 5) +
                   Right(std::to_string(day->cloudCover), 7);
            ++day;
        }
        text += row + "\n";
    }
    text += std::string(69, '-') + "\n";
    if (m.daysRecorded > 0) {
        auto tenths = [](const std::optional<double>& v) { return OrNone(v, Tenths); };
        auto whole = [](const std::optional<double>& v) { return OrNone(v, Whole); };
        text += "   " + Right(tenths(m.meanHigh), 6) + Right(tenths(m.meanLow), 6) + Right(tenths(m.mean), 6) +
                Right(Tenths(m.hdd), 7) + Right(Tenths(m.cdd), 7) + Right(Amount(m.precipitation, u), 8) +
                Right(std::to_string(m.snowDays), 6) +
                Right(m.meanBarometer ? Pressure(*m.meanBarometer, u) : std::string(kNone), 8) +
                Right(whole(m.meanRelativeHumidity), 5) + Right(whole(m.meanCloudCover), 7) + "\n\n";
    }
    text += ExtremeLine("Highest high", m.highestHigh, m.highestHigh ? Whole(m.highestHigh->value) + deg : "");
    text += ExtremeLine("Lowest low", m.lowestLow, m.lowestLow ? Whole(m.lowestLow->value) + deg : "");
    text += ExtremeLine("Wettest day", m.wettestDay, m.wettestDay ? Amount(m.wettestDay->value, u) + amount : "");
    text += "Days with a high of " + Whole(t.hotHigh) + deg + " or more: " + std::to_string(m.daysHighAtLeastHot) +
            "; of " + Whole(t.freezing) + deg + " or less: " + std::to_string(m.daysHighAtMostFreezing) + "\n";
    text += "Days with a low of " + Whole(t.freezing) + deg + " or less: " + std::to_string(m.daysLowAtMostFreezing) +
            "; of " + Whole(t.coldLow) + deg + " or less: " + std::to_string(m.daysLowAtMostCold) + "\n";
    text += "Days with precipitation of";
    for (size_t i = 0; i < t.precipitation.size(); ++i)
        text += std::string(i ? ";" : "") + " " + Amount(t.precipitation[i], u) + amount +
                " or more: " + std::to_string(m.daysPrecipitationAtLeast[i]);
    text += "\nSnow days: " + std::to_string(m.snowDays) + "\n";
    text += Departures(h, month.departure, month.normal, QualifiesForTemperature(m), QualifiesForPrecipitation(m),
                       std::to_string(kMostDaysMissing + 1) + " or more days missing", "the month is not complete");
    return text;
}

namespace {

// The year's tables: a column's two header lines and width, the month's name before them in 4 columns.
struct Column {
    std::string top, label;
    size_t width;
};

std::string Headers(const std::vector<Column>& columns) {
    std::string top = "    ", label = "    ";
    for (const Column& c : columns) top += Right(c.top, c.width), label += Right(c.label, c.width);
    return top + "\n" + label + "\n";
}

size_t WidthOf(const std::vector<Column>& columns) {
    size_t width = 4;
    for (const Column& c : columns) width += c.width;
    return width;
}

// A row of cells in the columns' widths, after the month's name.
std::string Row(std::string_view name, const std::vector<Column>& columns, const std::vector<std::string>& cells) {
    std::string row = Padded(std::string(name), 4);
    for (size_t i = 0; i < columns.size() && i < cells.size(); ++i) row += Right(cells[i], columns[i].width);
    return row + "\n";
}

// The day of a month's extreme, "+" after it when the extreme has more days; the month of the year's.
std::string WhenDay(const std::optional<DayExtreme>& e) {
    if (!e) return std::string(kNone) + " ";
    return std::to_string(e->when.front()) + (e->when.size() > 1 ? "+" : " ");
}
std::string WhenMonth(const std::optional<DatedExtreme>& e) {
    if (!e) return std::string(kNone) + " ";
    return std::string(MonthAbbreviation(e->when.front().month)) + (e->when.size() > 1 ? "+" : " ");
}

template <typename E>
bool Tied(const std::optional<E>& e) {
    return e && e->when.size() > 1;
}

template <typename E>
std::string WholeOf(const std::optional<E>& e) {
    return e ? Whole(e->value) : std::string(kNone);
}

std::vector<Column> TemperatureTable(UnitSystem u) {
    const Thresholds& t = ThresholdsOf(u);
    return {{"MEAN", "MAX", 5},
            {"MEAN", "MIN", 6},
            {"", "MEAN", 6},
            {"DEP", "NORM", 6},
            {"", "HDD", 6},
            {"", "CDD", 5},
            {"", "HIGH", 5},
            {"", "DATE", 5},
            {"", "LOW", 5},
            {"", "DATE", 5},
            {"MAX", ">=" + Whole(t.hotHigh), 5},
            {"MAX", "<=" + Whole(t.freezing), 5},
            {"MIN", "<=" + Whole(t.freezing), 5},
            {"MIN", "<=" + Whole(t.coldLow), 6}};
}

template <typename Totals>
std::vector<std::string> TemperatureCells(const Totals& m, const std::optional<Departure>& d, std::string high,
                                          std::string low) {
    auto tenths = [](const std::optional<double>& v) { return OrNone(v, Tenths); };
    return {tenths(m.meanHigh),
            tenths(m.meanLow),
            tenths(m.mean),
            d && d->mean ? SignedTenths(*d->mean) : std::string(kNone),
            Whole(m.hdd),
            Whole(m.cdd),
            WholeOf(m.highestHigh),
            high,
            WholeOf(m.lowestLow),
            low,
            std::to_string(m.daysHighAtLeastHot),
            std::to_string(m.daysHighAtMostFreezing),
            std::to_string(m.daysLowAtMostFreezing),
            std::to_string(m.daysLowAtMostCold)};
}

std::vector<Column> PrecipitationTable(UnitSystem u) {
    const Thresholds& t = ThresholdsOf(u);
    std::vector<Column> columns = {{"", "TOTAL", 8}, {"DEP", "NORM", 8}, {"MAX", "DAY", 8}, {"", "DATE", 5}};
    for (double threshold : t.precipitation) columns.push_back({"DAYS", ">=" + Amount(threshold, u), 8});
    columns.push_back({"SNOW", "DAYS", 7});
    return columns;
}

template <typename Totals>
std::vector<std::string> PrecipitationCells(const Totals& m, const std::optional<Departure>& d, UnitSystem u,
                                            std::string when) {
    std::vector<std::string> cells = {Amount(m.precipitation, u),
                                      d && d->precipitation ? SignedAmount(*d->precipitation, u) : std::string(kNone),
                                      m.wettestDay ? Amount(m.wettestDay->value, u) : std::string(kNone), when};
    for (int count : m.daysPrecipitationAtLeast) cells.push_back(std::to_string(count));
    cells.push_back(std::to_string(m.snowDays));
    return cells;
}

}  // namespace

std::string YearSummaryText(const SummaryHeading& h, const YearSummary& year) {
    const YearTotals& y = year.totals;
    const UnitSystem u = h.units;
    std::string text =
        Heading("YEARLY CLIMATOLOGICAL SUMMARY for " + std::to_string(y.year), h, y.daysRecorded, y.daysInYear);
    bool ties = Tied(y.highestHigh) || Tied(y.lowestLow) || Tied(y.wettestDay);

    const std::vector<Column> temperature = TemperatureTable(u);
    text += "TEMPERATURE (" + std::string(TemperatureLabel(u)) + ")\n" + Headers(temperature);
    for (const MonthSummary& month : year.months) {
        const MonthTotals& m = month.totals;
        text += Row(MonthAbbreviation(m.month), temperature,
                    TemperatureCells(m, month.departure, WhenDay(m.highestHigh), WhenDay(m.lowestLow)));
        ties = ties || Tied(m.highestHigh) || Tied(m.lowestLow) || Tied(m.wettestDay);
    }
    text += std::string(WidthOf(temperature), '-') + "\n";
    text += Row("YEAR", temperature,
                TemperatureCells(y, year.departure, WhenMonth(y.highestHigh), WhenMonth(y.lowestLow))) +
            "\n";

    const std::vector<Column> precipitation = PrecipitationTable(u);
    text += "PRECIPITATION (" + std::string(AmountLabel(u)) + ")\n" + Headers(precipitation);
    for (const MonthSummary& month : year.months) {
        const MonthTotals& m = month.totals;
        text += Row(MonthAbbreviation(m.month), precipitation,
                    PrecipitationCells(m, month.departure, u, WhenDay(m.wettestDay)));
    }
    text += std::string(WidthOf(precipitation), '-') + "\n";
    text += Row("YEAR", precipitation, PrecipitationCells(y, year.departure, u, WhenMonth(y.wettestDay))) + "\n";

    if (ties) text += "+ reached on more days than the one shown (--json lists them all)\n";
    text += Departures(h, year.departure, year.normal, y.qualifiesForTemperature, y.qualifiesForPrecipitation,
                       "a month missing, or one with " + std::to_string(kMostDaysMissing + 1) + " or more days missing",
                       "a month missing or not complete");
    text += "Departures are from the observer's own normals (nimbrel-data normals),\neach of at least " +
            std::to_string(h.minYears) + " qualifying years.\n";
    return text;
}

}  // namespace nimbrel::companion::climate
