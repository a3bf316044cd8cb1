#pragma once
// The observer's own normals: for each calendar month, over every year of the log whose month qualifies
// (month_totals.h), the mean of its mean high, mean low and mean, and of its precipitation total and its days
// with precipitation (0.01 in, 0.3 mm); the year's over the years whose twelve months qualify. A normal is given
// from a least number of qualifying years; official normals rest on 30. And the departure of a month or a year
// from its normal.
//
//     NormalsBuilder builder;
//     for each year of the log: for each month: builder.Add(monthTotals); builder.Add(yearTotals);
//     Normals normals = builder.Result(kDefaultMinYears);
#include <array>
#include <optional>

#include "nimbrel-data/climate/month_totals.h"
#include "nimbrel-data/climate/year_totals.h"

namespace nimbrel::companion::climate {

inline constexpr int kDefaultMinYears = 3;
inline constexpr int kOfficialYears = 30;

struct YearSpan {
    int first = 0, last = 0;
    friend bool operator==(const YearSpan&, const YearSpan&) = default;
};

struct Normal {
    int temperatureYears = 0;    // years whose month (or all twelve) qualify for temperature
    int precipitationYears = 0;  // ... for precipitation (complete)
    std::optional<YearSpan> temperatureSpan, precipitationSpan;
    // Each from at least the least number of years; nothing with fewer.
    std::optional<double> meanHigh, meanLow, mean;
    std::optional<double> precipitation, precipitationDays;
};

struct Normals {
    int minYears = kDefaultMinYears;
    std::array<Normal, 12> months;  // January first
    Normal year;                    // the year's mean of its monthly means, its precipitation summed
};

class NormalsBuilder {
public:
    // Each month of the log once, whatever the order; months without a year never.
    void Add(const MonthTotals& month);
    // Each year of the log once, from the same months.
    void Add(const YearTotals& year);
    // The normals given from at least `minYears` qualifying years.
    Normals Result(int minYears) const;

private:
    struct Sums {
        int temperatureYears = 0, precipitationYears = 0;
        std::optional<YearSpan> temperatureSpan, precipitationSpan;
        double high = 0, low = 0, mean = 0, precipitation = 0, precipitationDays = 0;
    };
    static Normal NormalOf(const Sums& sums, int minYears);
    std::array<Sums, 12> months_;
    Sums year_;
};

// How far a month, or a year, stands from its normal: its mean temperature when it qualifies for temperature and
// the normal has a mean, its precipitation total when it is complete and the normal has one; nothing when neither.
struct Departure {
    std::optional<double> mean;
    std::optional<double> precipitation;
    int temperatureYears = 0;    // the years the normal of the mean rests on
    int precipitationYears = 0;  // and those of the precipitation's
};
std::optional<Departure> DepartureOf(const MonthTotals& month, const Normals& normals);
std::optional<Departure> DepartureOf(const YearTotals& year, const Normals& normals);

}  // namespace nimbrel::companion::climate
