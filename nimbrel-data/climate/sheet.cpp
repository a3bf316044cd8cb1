#include "nimbrel-data/climate/sheet.h"

#include <algorithm>

#include "nimbrel-data/chart/display_text.h"
#include "nimbrel-data/climate/climate_text.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/logbook/month_files.h"

namespace nimbrel::companion::climate {

namespace {

// The widths of the columns in the text form; the remarks run to the line's end.
constexpr size_t kWidths[] = {4, 6, 6, 8, 5, 9, 6, 6, 5, 6, 0};

}  // namespace

bool ObservationTime(const std::string& text) {
    auto digit = [&text](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    return (text[0] - '0') * 10 + (text[1] - '0') < 24 && text[3] < '6';
}

Sheet SheetOf(const SummaryHeading& h, const MonthSummary& month, const std::string& obsTime) {
    const MonthTotals& m = month.totals;
    const UnitSystem u = h.units;
    const std::string t(TemperatureLabel(u)), a(AmountLabel(u)), p(PressureLabel(u));
    Sheet sheet;
    sheet.title = "MONTHLY RECORD OF OBSERVATIONS";
    sheet.station = h.place;
    sheet.month = MonthLabel(m.month, m.year);
    sheet.units = UnitsLine(u);
    sheet.obsTime = obsTime;
    sheet.recorded = std::to_string(m.daysRecorded) + " of " + std::to_string(m.daysInMonth) + " days recorded";
    sheet.columns = {"DAY", "MAX", "MIN", "PRECIP", "SNOW", "BARO", "DRY", "WET", "RH %", "CLOUD", "REMARKS"};
    auto day = month.days.begin();
    for (int n = 1; n <= m.daysInMonth; ++n) {
        std::vector<std::string> row = {std::to_string(n)};
        if (day != month.days.end() && day->day == n) {
            row.insert(row.end(),
                       {Whole(day->high), Whole(day->low), Amount(day->precipitation, u), day->snow ? "Y" : "",
                        Pressure(day->barometer, u), Whole(day->dryBulb), Whole(day->wetBulb),
                        day->relativeHumidity ? std::to_string(*day->relativeHumidity) : "",
                        std::to_string(day->cloudCover), ""});
            ++day;
        }
        sheet.rows.push_back(std::move(row));
    }
    auto tenths = [](const std::optional<double>& v) { return OrNone(v, Tenths); };
    auto whole = [](const std::optional<double>& v) { return OrNone(v, Whole); };
    sheet.foot = {{"SUM", "", "", Amount(m.precipitation, u), std::to_string(m.snowDays), "", "", "", "", "", ""},
                  {"MEAN", tenths(m.meanHigh), tenths(m.meanLow), "", "",
                   m.meanBarometer ? Pressure(*m.meanBarometer, u) : std::string(kNone), tenths(m.meanDryBulb),
                   tenths(m.meanWetBulb), whole(m.meanRelativeHumidity), whole(m.meanCloudCover), ""}};
    return sheet;
}

std::string SheetText(const Sheet& sheet) {
    // The day's number to the right of its column, the names of the header and the foot to the left.
    auto line = [](const std::vector<std::string>& cells, bool day = false) {
        std::string text;
        for (size_t i = 0; i < cells.size() && i < std::size(kWidths); ++i)
            text += kWidths[i] == 0 ? "  " + cells[i]
                    : i > 0         ? Right(cells[i], kWidths[i])
                    : day           ? Right(cells[i], kWidths[i] - 1) + " "
                                    : Padded(cells[i], kWidths[i]);
        return text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
    };
    std::string text = sheet.title + "\nStation: " + sheet.station + "\nMonth: " + sheet.month +
                       "\nUnits: " + sheet.units + "\nObservation time: " + sheet.obsTime + "\n" + sheet.recorded +
                       "\n\n";
    text += line(sheet.columns);
    for (const std::vector<std::string>& row : sheet.rows) text += line(row, true);
    text += std::string(79, '-') + "\n";
    for (const std::vector<std::string>& row : sheet.foot) text += line(row);
    return text;
}

chart::PagePainter SheetPainter(const Sheet& sheet) {
    return [sheet](cairo_t* cr, double width, double height) {
        constexpr double kMargin = 36;  // half an inch
        // The columns' shares of the width; the remarks take what is left.
        constexpr double kShares[] = {0.065, 0.065, 0.065, 0.085, 0.06, 0.09, 0.065, 0.065, 0.06, 0.07, 0};
        const double tableWidth = width - 2 * kMargin;
        std::vector<double> x = {kMargin};
        for (double share : kShares) x.push_back(share > 0 ? x.back() + share * tableWidth : width - kMargin);

        auto font = [cr](double size, bool bold) {
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, size);
        };
        auto text = [cr](const std::string& utf8, double left, double right, double baseline, bool centred) {
            const std::string shown = chart::Utf8(chart::DisplayText(utf8));
            cairo_text_extents_t extents;
            cairo_text_extents(cr, shown.c_str(), &extents);
            cairo_move_to(cr, centred ? (left + right - extents.x_advance) / 2 : left, baseline);
            cairo_show_text(cr, shown.c_str());
            cairo_new_path(cr);
        };
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);

        double y = kMargin + 16;
        font(16, true);
        text(sheet.title, kMargin, width - kMargin, y, true);
        font(10, false);
        y += 24;
        text("Station: " + sheet.station, kMargin, width, y, false);
        text("Month: " + sheet.month, width / 2, width, y, false);
        y += 15;
        text("Units: " + sheet.units, kMargin, width, y, false);
        text("Observation time: " + sheet.obsTime, width / 2, width, y, false);
        y += 15;
        text(sheet.recorded, kMargin, width, y, false);
        y += 12;

        const size_t lines = sheet.rows.size() + sheet.foot.size() + 1;
        const double rowHeight = std::min(18.0, (height - kMargin - y) / static_cast<double>(lines));
        const double top = y;
        auto row = [&](const std::vector<std::string>& cells, bool bold) {
            font(std::min(9.0, rowHeight * 0.6), bold);
            for (size_t i = 0; i < cells.size() && i + 1 < x.size(); ++i)
                text(cells[i], x[i], x[i + 1], y + rowHeight * 0.7, true);
            y += rowHeight;
        };
        row(sheet.columns, true);
        for (const std::vector<std::string>& cells : sheet.rows) row(cells, false);
        const double footTop = y;
        for (const std::vector<std::string>& cells : sheet.foot) row(cells, true);

        cairo_set_line_width(cr, 0.5);
        for (double at = top; at <= y + 0.01; at += rowHeight) {
            cairo_move_to(cr, kMargin, at);
            cairo_line_to(cr, width - kMargin, at);
        }
        for (double at : x) {
            cairo_move_to(cr, at, top);
            cairo_line_to(cr, at, y);
        }
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_rectangle(cr, kMargin, top, width - 2 * kMargin, y - top);
        cairo_move_to(cr, kMargin, top + rowHeight);
        cairo_line_to(cr, width - kMargin, top + rowHeight);
        cairo_move_to(cr, kMargin, footTop);
        cairo_line_to(cr, width - kMargin, footTop);
        cairo_stroke(cr);
    };
}

}  // namespace nimbrel::companion::climate
