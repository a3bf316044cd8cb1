#include "nimbrel-data/forecast/hindcast_command.h"

#include <memory>
#include <optional>
#include <string>

#include "forecast/rules/observation.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/forecast/comparison_report.h"
#include "nimbrel-data/forecast/hemisphere_option.h"
#include "nimbrel-data/forecast/hindcast_readings.h"
#include "nimbrel-data/forecast/month_log.h"
#include "nimbrel-data/forecast/period.h"
#include "nimbrel-data/forecast/side_by_side.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

namespace {

struct HindcastOptions {
    std::string dir = ".";
    std::string from, to;
    int wind = kHindcastWind;
    HemisphereOption hemisphere;
    bool json = false;
};

std::string Days(int count) { return std::to_string(count) + (count == 1 ? " recorded day" : " recorded days"); }

int Hindcast(const HindcastOptions& o, const Streams& io) {
    const std::optional<Period> period = PeriodOf(o.from, o.to, "hindcast", io);
    if (!period) return kRefused;
    const forecast::Hemisphere hemisphere = ChosenHemisphere(o.hemisphere, io);
    const std::vector<LogMonth> months = ReadEveryMonth(o.dir);
    const LogDays log(months);
    SideBySide sides(log, hemisphere);
    int leftOut = 0;
    for (const LogMonth& month : months) {
        const int year = month.file.year;
        if (year < 1) continue;  // a NOYEAR file's days have no date, and a journal no year before 1
        const int days =
            std::min<int>(static_cast<int>(month.days.size()), values::DaysInMonth(year, month.file.month));
        for (int n = 1; n <= days; ++n) {
            const values::CivilDate date{year, month.file.month, n};
            if (!period->Holds(date)) continue;
            std::optional<forecast::JournalEntry> entry =
                HindcastEntry(values::IsoDate(date) + "T00:00:00", month.days[static_cast<size_t>(n - 1)],
                              log.Day(values::PreviousDay(date)), o.wind);
            if (entry) sides.Add({date, std::move(*entry)});
            else ++leftOut;
        }
    }
    const std::string wind =
        std::to_string(o.wind) + " (" + std::string(forecast::kWindNames[static_cast<size_t>(o.wind - 1)]) + ")";
    ComparisonSource source;
    source.title = "Hindcast of the log, the wind taken as " + wind + " every day";
    if (leftOut > 0)
        source.note = Days(leftOut) +
                      " left out: without the day before, a barometer the forecast takes, or a cloud cover of 0 to 100";
    source.hindcast = true;
    source.keys = {{"wind", o.wind}, {"days_left_out", leftOut}};
    const Comparison comparison = sides.Result();
    if (o.json) io.out << ComparisonJson(source, hemisphere, comparison).dump(2) << "\n";
    else io.out << ComparisonText(source, hemisphere, comparison);
    return kSuccess;
}

}  // namespace

void AddHindcastCommand(CLI::App& app) {
    auto o = std::make_shared<HindcastOptions>();
    CLI::App* sub =
        app.add_subcommand("hindcast", "The forecasters run on the days already in the log, and scored side by side");
    sub->add_option("--from", o->from, "The first day to forecast from (default: the log's first)")
        ->type_name("YYYY-MM-DD");
    sub->add_option("--to", o->to, "The last day to forecast from (default: the log's last)")->type_name("YYYY-MM-DD");
    sub->add_option("--wind", o->wind,
                    "The wind of every day, which the log does not keep: 1 N, 2 S, 3 E, 4 W (default), 5 NE, 6 NW, "
                    "7 SE, 8 SW")
        ->check(CLI::Range(1, 8).description(""))
        ->type_name("1-8");
    AddHemisphereOptions(*sub, o->hemisphere);
    AddFolderOption(*sub, o->dir);
    sub->add_flag("--json", o->json, "Write JSON instead of text");
    SetAction(*sub, [o](const Streams& io) { return Hindcast(*o, io); });
    sub->footer(
        "Each recorded day with a barometer and a day before it is taken as a forecast\n"
        "made that day: the tendency from the day before (0.02 inHg or 0.7 mb either\n"
        "way), the sky from the cloud cover (0-10 % clear, 11-40 % high clouds, 41-70 %\n"
        "low clouds, 71-100 % overcast, or overcast with precipitation on a day with\n"
        "precipitation), the temperature from the day's high. Scored as 'score --compare'\n"
        "scores the journal, against the record of the next day; nothing is written.\n\n" +
        std::string(kForecastersHelp));
}

}  // namespace nimbrel::companion
