#pragma once
// The forecasters scored side by side on a journaled forecast, and what each says of precipitation on the day after
// the forecast's day (its verifying day):
//
//   rules        the program's own rules, as the journal wrote them and the scorecard verifies them
//                (scorecard.h): precipitation said by a line that says it is possible, continuing or likely
//   zambretti    the Zambretti forecaster (forecast/zambretti.h) from the journaled readings and the forecast's
//                month; precipitation said by the letters whose text names showers, rain or storm
//   persistence  tomorrow as today: precipitation said when the forecast's day has a record with precipitation;
//                nothing to verify where that day has no record
//   climatology  the log's own frequency: the share of the recorded days of the verifying day's calendar month
//                that have precipitation, the verifying day itself left out (so that it is never scored on its own
//                answer); precipitation said when that share is one half or more, and the share is its
//                probability
//
// Every forecaster is verified against the record of the verifying day (the rules' "within 8 hours" and "within
// 12 hours" also by the forecast's own day, as the scorecard does); without that record there is nothing to verify.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "forecast/journal/journal.h"
#include "forecast/rules/zambretti.h"
#include "log/records/day_record.h"
#include "nimbrel-data/forecast/month_log.h"

namespace nimbrel::companion {

enum class Forecaster { Rules, Zambretti, Persistence, Climatology };
inline constexpr std::array<Forecaster, 4> kForecasters = {Forecaster::Rules, Forecaster::Zambretti,
                                                           Forecaster::Persistence, Forecaster::Climatology};
// "rules", "zambretti", "persistence", "climatology".
std::string_view NameOf(Forecaster forecaster);

// The precipitation a forecaster said, and whether it came.
struct YesNo {
    bool said = false;
    bool came = false;
};
// The probability of precipitation a forecaster stated, and whether precipitation came on the verifying day.
struct Chance {
    double probability = 0;
    bool came = false;
};
struct ForecasterVerdict {
    std::optional<YesNo> yesNo;    // nothing when the log cannot tell
    std::optional<Chance> chance;  // nothing when the forecaster states none, or the verifying day has no record
};

// The phrases of the lines an entry wrote that hold whatever comes (the conditional ones left out): those of every
// rule that matched, or of the first alone when the forecast was printed.
std::vector<int> WrittenPhrases(const forecast::JournalEntry& entry);

// `day` is the forecast's day's record and `next` the verifying day's; either may be missing (nullptr).
ForecasterVerdict RulesVerdict(const std::vector<int>& writtenPhrases, const weatherlog::DayRecord* day,
                               const weatherlog::DayRecord* next);
ForecasterVerdict ZambrettiVerdict(const forecast::ZambrettiForecast& forecast, const weatherlog::DayRecord* next);
ForecasterVerdict PersistenceVerdict(const weatherlog::DayRecord* day, const weatherlog::DayRecord* next);
// `climate` is that of the verifying day's calendar month, the verifying day among its days.
ForecasterVerdict ClimatologyVerdict(const weatherlog::DayRecord* next, MonthClimate climate);

// What the Zambretti forecaster reads of a forecast's readings in `month`: the barometer in millibars, or in inches
// of mercury times values::kHectopascalsPerInchOfMercury under American units; the wind code's point of the compass.
forecast::ZambrettiReadings ZambrettiReadingsOf(values::UnitSystem units, const forecast::Observation& obs, int month,
                                                forecast::Hemisphere hemisphere);

}  // namespace nimbrel::companion
