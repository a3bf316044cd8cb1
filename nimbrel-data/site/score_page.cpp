#include "nimbrel-data/site/score_page.h"

#include "nimbrel-data/forecast/score_format.h"
#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

namespace {

Table ScorecardTable(const Scorecard& card) {
    const PrecipitationScore& p = card.precipitation;
    Table table;
    table.id = "scorecard";
    table.caption = "The program's rules: precipitation forecast or not, against the next day";
    table.header = {"FIGURE", "VALUE", "FORECASTS"};
    auto row = [&table](std::string name, std::string value, std::string forecasts = "") {
        table.rows.push_back({{std::move(name), ""}, {std::move(value), ""}, {std::move(forecasts), ""}});
    };
    row("Forecasts", std::to_string(p.entries));
    row("Unverified", std::to_string(p.unverified));
    row("Hits", std::to_string(p.table.hits));
    row("False alarms", std::to_string(p.table.falseAlarms));
    row("Misses", std::to_string(p.table.misses));
    row("Correct negatives", std::to_string(p.table.correctNegatives));
    row("POD", Shown(p.pod));
    row("FAR", Shown(p.far));
    row("CSI", Shown(p.csi));
    row("Heidke skill score against persistence", Shown(p.persistence.score), std::to_string(p.persistence.entries));
    row("Heidke skill score against climatology", Shown(p.climatology.score), std::to_string(p.climatology.entries));
    row("Brier score", Shown(card.brier), std::to_string(card.brierEntries));
    row("Brier score of climatology", Shown(card.brierClimatology), std::to_string(card.brierEntries));
    return table;
}

Table ForecastersTable(const Comparison& c) {
    Table table;
    table.id = "forecasters";
    table.caption = "The forecasters side by side on the same " + std::to_string(c.forecasts) +
                    " forecasts (Heidke skill score against climatology)";
    table.header = {"FORECASTER", "VERIFIED", "HITS", "FALSE ALARMS", "MISSES", "CORRECT NEGATIVES", "PERCENT CORRECT",
                    "POD", "FAR", "CSI", "HEIDKE", "BRIER"};
    for (size_t i = 0; i < kForecasters.size(); ++i) {
        const ForecasterScore& s = c.forecasters[i];
        const Contingency& t = s.table;
        table.rows.push_back({{std::string(NameOf(kForecasters[i])), ""},
                              {std::to_string(t.Verified()), ""},
                              {std::to_string(t.hits), ""},
                              {std::to_string(t.falseAlarms), ""},
                              {std::to_string(t.misses), ""},
                              {std::to_string(t.correctNegatives), ""},
                              {Shown(t.PercentCorrect(), 1), ""},
                              {Shown(t.Pod()), ""},
                              {Shown(t.Far()), ""},
                              {Shown(t.Csi()), ""},
                              {Shown(s.heidke.score), ""},
                              {Shown(s.brier), ""}});
    }
    return table;
}

std::string BestLine(const Comparison& c) {
    const std::optional<Best> best = BestOf(c.forecasters);
    if (!best) return "No forecaster has a Heidke skill score on this log yet.";
    std::string names;
    for (Forecaster f : best->forecasters) names += (names.empty() ? "" : " and ") + std::string(NameOf(f));
    std::string line = "The highest Heidke skill score on this log: " + names + ", " + Fixed(best->heidke, 3) +
                       ", resting on " + std::to_string(best->verified) + " verified forecasts.";
    if (best->verified < kForecastsThatDecide)
        line += " Fewer than " + std::to_string(kForecastsThatDecide) + " forecasts decide nothing: keep the journal.";
    return line;
}

}  // namespace

std::string ScorePageHtml(const SiteFrame& frame, const std::string& journal, const Scorecard& card,
                          const Comparison& comparison, forecast::Hemisphere hemisphere) {
    Page page = frame.NewPage(std::string(kScorePage), "Forecast scores");
    std::string span;
    if (comparison.first && comparison.last)
        span = " from " + values::IsoDate(*comparison.first) + " to " + values::IsoDate(*comparison.last);
    page.Paragraph("The forecast journal " + journal + " holds " + std::to_string(comparison.forecasts) +
                   " forecasts" + span + ", each checked against the log's next day. Zambretti reads the " +
                   (hemisphere == forecast::Hemisphere::South ? "southern" : "northern") +
                   " hemisphere's seasons; persistence says tomorrow is as today, climatology what the log's own "
                   "days of that calendar month say.");
    page.AddTable(ScorecardTable(card));
    page.Paragraph(BestLine(comparison));
    page.AddTable(ForecastersTable(comparison));
    return page.Html();
}

}  // namespace nimbrel::companion::site
