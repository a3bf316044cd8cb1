#include "nimbrel-data/forecast/side_by_side.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/records/testing/day_builder.h"
#include "values/conversions.h"

namespace nimbrel::companion {
namespace {

using forecast::Hemisphere;
using weatherlog::DayRecord;

// An American day, dry or wet (rain, or snow alone).
enum Sky { kDry, kRain, kSnow };
DayRecord Day(int16_t n, Sky sky) {
    return weatherlog::testing::Day(n, 50, 35, 30, 45, 40, sky == kRain ? 0.3f : 0, sky == kSnow ? 'Y' : 'N', 50);
}

// A journaled forecast in millibars, as the program writes it.
DatedEntry Forecast(values::CivilDate date, int16_t mb, char tendency, int16_t sky, int16_t wind) {
    const forecast::Observation obs{mb, values::InchesFromMillibars(mb), tendency, 45, 50, wind, sky};
    return {date,
            forecast::MakeJournalEntry(values::IsoDate(date) + "T08:00:00", values::UnitSystem::Metric, obs, false)};
}

// March 2026 holds days 1 to 7 (rain on the 2nd and the 7th, snow on the 4th), March 2025 four days (rain on the
// 1st and the 4th): 5 of the 11 March days kept are wet. Leaving a dry March day out gives the climatology
// forecaster 5 of 10, exactly one half, which says precipitation; leaving a wet one out gives 4 of 10. April 2026
// holds three dry days: a month without precipitation.
LogMonth Month(int month, int year, std::vector<weatherlog::DayRecord> days) {
    return {{"", "", month, year}, std::move(days)};
}

std::vector<LogMonth> Log() {
    return {
        Month(3, 2025, {Day(1, kRain), Day(2, kDry), Day(3, kDry), Day(4, kRain)}),
        Month(3, 2026,
              {Day(1, kDry), Day(2, kRain), Day(3, kDry), Day(4, kSnow), Day(5, kDry), Day(6, kDry), Day(7, kRain)}),
        Month(4, 2026, {Day(1, kDry), Day(2, kDry), Day(3, kDry)}),
    };
}

// Each forecast with what its forecasters say of the next day (the rules' rule and phrases; Zambretti's letter
// from the millibars, the wind's correction and the season) and what came.
std::vector<DatedEntry> Journal() {
    return {
        // R21 rain within 24 h; Zambretti 1012 - 3.2 steady: K showers likely; the 2nd wet.
        Forecast({2026, 3, 1}, 1012, 'S', 3, 4),
        // R32 80 % chance; 1000 - 1.15 falling: U occasional rain; the 3rd dry.
        Forecast({2026, 3, 2}, 1000, 'F', 4, 6),
        // No rule, no rain said; 1030 + 3.2 rising: A settled fine; snow on the 4th.
        Forecast({2026, 3, 3}, 1030, 'R', 3, 5),
        // R24, no rain said; 1000 - 1.15 steady: N showery; the 6th dry.
        Forecast({2026, 3, 5}, 1000, 'S', 2, 6),
        // R32 80 %; U; the 7th wet.
        Forecast({2026, 3, 6}, 1000, 'F', 4, 6),
        // A day without a record: persistence cannot say. R21; K; April 1st dry.
        Forecast({2026, 3, 31}, 1012, 'S', 3, 4),
        // No rule; April is summer, 1030 + 3.2 + 3.2 rising: A; the 2nd dry.
        Forecast({2026, 4, 1}, 1030, 'R', 3, 5),
        // April 4th has no record: unverified for every forecaster (R18's rain within 8 hours too, the 3rd dry).
        Forecast({2026, 4, 3}, 1012, 'S', 3, 7),
    };
}

struct Row {
    Forecaster forecaster;
    int hits, falseAlarms, misses, correctNegatives;
    std::optional<double> heidke;
    std::optional<double> brier;
};

void ExpectRow(const ForecasterScores& scores, const Row& row) {
    const ForecasterScore& s = scores[static_cast<size_t>(row.forecaster)];
    SCOPED_TRACE(std::string(NameOf(row.forecaster)));
    EXPECT_EQ(s.table.hits, row.hits);
    EXPECT_EQ(s.table.falseAlarms, row.falseAlarms);
    EXPECT_EQ(s.table.misses, row.misses);
    EXPECT_EQ(s.table.correctNegatives, row.correctNegatives);
    ASSERT_EQ(s.heidke.score.has_value(), row.heidke.has_value());
    if (row.heidke) {
        EXPECT_NEAR(*s.heidke.score, *row.heidke, 1e-12);
    }
    ASSERT_EQ(s.brier.has_value(), row.brier.has_value());
    if (row.brier) {
        EXPECT_NEAR(*s.brier, *row.brier, 1e-12);
    }
}

TEST(SideBySide, TheFiguresOfAJournalCountedByHand) {
    const std::vector<LogMonth> months = Log();
    const LogDays log(months);
    SideBySide sides(log, Hemisphere::North);
    for (const DatedEntry& entry : Journal()) sides.Add(entry);
    const Comparison c = sides.Result();
    EXPECT_EQ(c.forecasts, 8);
    EXPECT_EQ(c.first, (values::CivilDate{2026, 3, 1}));
    EXPECT_EQ(c.last, (values::CivilDate{2026, 4, 3}));

    // The Heidke reference expects 5/11 right of a wet March day, 6/11 of a dry one and all of a dry April day.
    // Rules, Zambretti and climatology are verified on the 7 forecasts with a next day: E = 27/11 + 2, N - E =
    // 28/11. Persistence on 6 (not the 31st): E = 27/11 + 1, N - E = 28/11.
    const double e7 = 27.0 / 11 + 2, e6 = 27.0 / 11 + 1;
    const Row rows[] = {
        {Forecaster::Rules, 2, 2, 1, 2, (4 - e7) / (7 - e7), (0.64 + 0.04) / 2},
        {Forecaster::Zambretti, 2, 3, 1, 1, (3 - e7) / (7 - e7), std::nullopt},
        {Forecaster::Persistence, 0, 1, 3, 2, (2 - e6) / (6 - e6), std::nullopt},
        // 0.4 for a wet March day, 0.5 for a dry one, 0 in April: (0.36 x 3 + 0.25 x 2) / 7.
        {Forecaster::Climatology, 0, 2, 3, 2, (2 - e7) / (7 - e7), (0.36 * 3 + 0.25 * 2) / 7},
    };
    for (const Row& row : rows) ExpectRow(c.forecasters, row);
    EXPECT_NEAR(*c.forecasters[0].heidke.score, -5.0 / 28, 1e-12);
    EXPECT_EQ(c.forecasters[0].heidke.entries, 7);
    EXPECT_EQ(c.forecasters[2].heidke.entries, 6);
    EXPECT_EQ(c.forecasters[0].brierEntries, 2);
    EXPECT_EQ(c.forecasters[3].brierEntries, 7);

    const Contingency& rules = c.forecasters[0].table;
    EXPECT_NEAR(*rules.PercentCorrect(), 400.0 / 7, 1e-12);
    EXPECT_NEAR(*rules.Pod(), 2.0 / 3, 1e-12);
    EXPECT_NEAR(*rules.Far(), 0.5, 1e-12);
    EXPECT_NEAR(*rules.Csi(), 0.4, 1e-12);
    const Contingency& climatology = c.forecasters[3].table;
    EXPECT_EQ(climatology.Pod(), 0.0);
    EXPECT_EQ(climatology.Far(), 1.0);

    // The rules as the scorecard scores them.
    ScorecardTally tally(log);
    for (const DatedEntry& entry : Journal()) tally.Add(entry);
    const Scorecard card = tally.Result();
    EXPECT_EQ(card.precipitation.table.hits, rules.hits);
    EXPECT_EQ(card.precipitation.table.falseAlarms, rules.falseAlarms);
    EXPECT_EQ(card.precipitation.climatology.score, c.forecasters[0].heidke.score);
    EXPECT_EQ(card.brier, c.forecasters[0].brier);

    const std::optional<Best> best = BestOf(c.forecasters);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->forecasters, std::vector<Forecaster>{Forecaster::Rules});
    EXPECT_EQ(best->verified, 7);

    // March: the first six forecasts, the 31st's included.
    ASSERT_EQ(c.months.size(), 2u);
    EXPECT_EQ(c.months[0].month, 3);
    EXPECT_EQ(c.months[0].forecasters[0].table.Verified(), 6);
    EXPECT_EQ(c.months[0].forecasters[2].table.Verified(), 5);
    // April: one correct negative each; no precipitation to detect, and a reference that is right every time.
    const MonthComparison& april = c.months[1];
    EXPECT_EQ(april.month, 4);
    for (Forecaster forecaster : kForecasters) {
        const ForecasterScore& s = april.forecasters[static_cast<size_t>(forecaster)];
        SCOPED_TRACE(std::string(NameOf(forecaster)));
        EXPECT_EQ(s.table.Verified(), 1);
        EXPECT_EQ(s.table.correctNegatives, 1);
        EXPECT_EQ(s.table.PercentCorrect(), 100.0);
        EXPECT_EQ(s.table.Pod(), std::nullopt);
        EXPECT_EQ(s.table.Far(), std::nullopt);
        EXPECT_EQ(s.table.Csi(), std::nullopt);
        EXPECT_EQ(s.heidke.score, std::nullopt);
    }

    // The rules said 80 % twice: dry, then rain. No other chance is ever said unconditionally.
    ASSERT_EQ(c.reliability.size(), 4u);
    EXPECT_DOUBLE_EQ(c.reliability[0].probability, 0.2);
    EXPECT_EQ(c.reliability[0].forecasts, 0);
    EXPECT_EQ(c.reliability[0].Frequency(), std::nullopt);
    EXPECT_DOUBLE_EQ(c.reliability[3].probability, 0.8);
    EXPECT_EQ(c.reliability[3].forecasts, 2);
    EXPECT_EQ(c.reliability[3].wet, 1);
}

TEST(SideBySide, TheSouthernHemisphereTurnsTheWindAndTheSeasons) {
    // 1000 millibars falling with a south wind in January: V in the north, R in the south (a worked example).
    const DatedEntry entry = Forecast({2026, 1, 5}, 1000, 'F', 4, 2);
    const auto letter = [](values::UnitSystem units, const forecast::Observation& obs, Hemisphere hemisphere) {
        return forecast::Zambretti(ZambrettiReadingsOf(units, obs, 1, hemisphere)).letter;
    };
    EXPECT_EQ(letter(entry.entry.units, entry.entry.observation, Hemisphere::North), 'V');
    EXPECT_EQ(letter(entry.entry.units, entry.entry.observation, Hemisphere::South), 'R');
    // An American entry is taken as inches of mercury times 33.8639: 29.53 inches is 999.999 hPa, steady and calm
    // but for a north wind (+5.2) in the table of the steady barometer: 0.2314 x 25.61 = 5.93, N.
    const forecast::Observation obs{1000, 29.53, 'S', 45, 50, 1, 4};
    EXPECT_EQ(letter(values::UnitSystem::American, obs, Hemisphere::North), 'N');
}

TEST(SideBySide, TheBestAndTheirTies) {
    ForecasterScores scores;
    EXPECT_EQ(BestOf(scores), std::nullopt);  // no forecaster has a score
    scores[1].heidke = {40, 0.25};
    scores[3].heidke = {12, 0.25};
    scores[2].heidke = {50, -0.1};
    const std::optional<Best> best = BestOf(scores);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->forecasters, (std::vector<Forecaster>{Forecaster::Zambretti, Forecaster::Climatology}));
    EXPECT_EQ(best->heidke, 0.25);
    EXPECT_EQ(best->verified, 12);
}

TEST(SideBySide, ClimatologyNeedsAnotherDayOfTheMonth) {
    const DayRecord wet = Day(1, kRain);
    EXPECT_FALSE(ClimatologyVerdict(&wet, {1, 1}).yesNo);
    EXPECT_FALSE(ClimatologyVerdict(nullptr, {3, 10}).yesNo);
    const ForecasterVerdict two = ClimatologyVerdict(&wet, {2, 2});
    ASSERT_TRUE(two.yesNo && two.chance);
    EXPECT_TRUE(two.yesNo->said);
    EXPECT_EQ(two.chance->probability, 1.0);
}

}  // namespace
}  // namespace nimbrel::companion
