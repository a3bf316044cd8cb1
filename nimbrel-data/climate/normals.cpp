#include "nimbrel-data/climate/normals.h"

#include <algorithm>

namespace nimbrel::companion::climate {

namespace {

void Widen(std::optional<YearSpan>& span, int year) {
    if (!span) span = YearSpan{year, year};
    else span = YearSpan{std::min(span->first, year), std::max(span->last, year)};
}

std::optional<Departure> DepartureFrom(const Normal& normal, std::optional<double> mean, bool temperature,
                                       double precipitation, bool complete) {
    Departure d;
    if (temperature && mean && normal.mean) d.mean = *mean - *normal.mean;
    if (complete && normal.precipitation) d.precipitation = precipitation - *normal.precipitation;
    if (!d.mean && !d.precipitation) return std::nullopt;
    d.temperatureYears = normal.temperatureYears, d.precipitationYears = normal.precipitationYears;
    return d;
}

}  // namespace

void NormalsBuilder::Add(const MonthTotals& month) {
    if (month.month < 1 || month.month > 12) return;
    Sums& s = months_[month.month - 1];
    if (QualifiesForTemperature(month)) {
        ++s.temperatureYears;
        Widen(s.temperatureSpan, month.year);
        s.high += *month.meanHigh, s.low += *month.meanLow, s.mean += *month.mean;
    }
    if (QualifiesForPrecipitation(month)) {
        ++s.precipitationYears;
        Widen(s.precipitationSpan, month.year);
        s.precipitation += month.precipitation;
        s.precipitationDays += month.daysPrecipitationAtLeast[0];
    }
}

void NormalsBuilder::Add(const YearTotals& year) {
    Sums& s = year_;
    if (year.qualifiesForTemperature) {
        ++s.temperatureYears;
        Widen(s.temperatureSpan, year.year);
        s.high += *year.meanHigh, s.low += *year.meanLow, s.mean += *year.mean;
    }
    if (year.qualifiesForPrecipitation) {
        ++s.precipitationYears;
        Widen(s.precipitationSpan, year.year);
        s.precipitation += year.precipitation;
        s.precipitationDays += year.daysPrecipitationAtLeast[0];
    }
}

Normal NormalsBuilder::NormalOf(const Sums& s, int minYears) {
    Normal n;
    n.temperatureYears = s.temperatureYears, n.precipitationYears = s.precipitationYears;
    n.temperatureSpan = s.temperatureSpan, n.precipitationSpan = s.precipitationSpan;
    const int enough = std::max(1, minYears);
    if (s.temperatureYears >= enough) {
        n.meanHigh = s.high / s.temperatureYears;
        n.meanLow = s.low / s.temperatureYears;
        n.mean = s.mean / s.temperatureYears;
    }
    if (s.precipitationYears >= enough) {
        n.precipitation = s.precipitation / s.precipitationYears;
        n.precipitationDays = s.precipitationDays / s.precipitationYears;
    }
    return n;
}

Normals NormalsBuilder::Result(int minYears) const {
    Normals normals;
    normals.minYears = minYears;
    for (size_t i = 0; i < months_.size(); ++i) normals.months[i] = NormalOf(months_[i], minYears);
    normals.year = NormalOf(year_, minYears);
    return normals;
}

std::optional<Departure> DepartureOf(const MonthTotals& month, const Normals& normals) {
    if (month.month < 1 || month.month > 12) return std::nullopt;
    return DepartureFrom(normals.months[month.month - 1], month.mean, QualifiesForTemperature(month),
                         month.precipitation, QualifiesForPrecipitation(month));
}

std::optional<Departure> DepartureOf(const YearTotals& year, const Normals& normals) {
    return DepartureFrom(normals.year, year.mean, year.qualifiesForTemperature, year.precipitation,
                         year.qualifiesForPrecipitation);
}

}  // namespace nimbrel::companion::climate
