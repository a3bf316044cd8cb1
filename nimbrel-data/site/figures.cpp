#include "nimbrel-data/site/figures.h"

#include <cmath>

#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion::site {

namespace {

// A value that is no number (a damaged record) is shown as nothing.
std::string Shown(double value, int decimals) { return std::isfinite(value) ? Fixed(value, decimals) : ""; }

}  // namespace

std::string Degrees(double value) { return Shown(value, 0); }
std::string Tenths(double value) { return Shown(value, 1); }

std::string Precipitation(double value, const chart::Units& units) {
    return Shown(value, units.precipitation == chart::PrecipitationUnit::Inches ? 2 : 1);
}

std::string Barometer(double value, const chart::Units& units) {
    return Shown(value, units.barometer == chart::PressureUnit::InchesOfMercury ? 2 : 1);
}

std::string Percent(double value) { return Shown(value, 0); }

}  // namespace nimbrel::companion::site
