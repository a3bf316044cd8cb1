#include "log/records/day_checks.h"

#include <cmath>

namespace nimbrel::weatherlog {

namespace {

bool BarometerStorable(float value) {
    const bool american = CheckBarometer(value, values::UnitSystem::American) == BarometerCheck::Accepted;
    const bool metric = CheckBarometer(value, values::UnitSystem::Metric) == BarometerCheck::Accepted;
    return std::isfinite(value) && (american || metric);
}

// The snow field an answer can leave when the question is asked. The line entry takes no control key but Escape
// and trims blanks, and an answer that starts with a double quote is read as quoted text, so that neither a blank
// nor a quote can come first; SnowField turns "n" and "y" into capitals.
bool SnowAnswerLeaves(char snow) {
    const auto byte = static_cast<unsigned char>(snow);
    if (byte == 27) return true;
    if (byte < 32 || byte == 127) return false;
    return snow != ' ' && snow != '"' && snow != 'n' && snow != 'y';
}

}  // namespace

BarometerCheck CheckBarometer(float value, std::optional<values::UnitSystem> unitSystem) {
    if (value == 0) return BarometerCheck::Zero;
    if (unitSystem == values::UnitSystem::American && (value < 27 || value > 34)) return BarometerCheck::American;
    if ((unitSystem == values::UnitSystem::Metric && value < 700) || value > 1200) return BarometerCheck::Metric;
    return BarometerCheck::Accepted;
}

bool WetBulbAccepted(int16_t dryBulb, int16_t wetBulb) { return wetBulb <= dryBulb; }

bool CloudCoverAccepted(int16_t cloudCover) { return cloudCover <= 100; }

char SnowField(std::string_view answer) {
    const char first = answer.empty() ? ' ' : answer.front();
    if (first == ' ' || first == 'n') return 'N';
    if (first == 'y') return 'Y';
    return first;
}

std::vector<DayFault> FaultsOf(const DayRecord& day) {
    std::vector<DayFault> faults;
    if (!BarometerStorable(day.barometer)) faults.push_back(DayFault::Barometer);
    if (!WetBulbAccepted(day.dryBulb, day.wetBulb)) faults.push_back(DayFault::WetBulb);
    if (!std::isfinite(day.precipitation)) faults.push_back(DayFault::Precipitation);
    // The question is asked only for precipitation above 0; without it the field is "N".
    const bool snowAsked = day.precipitation > 0;
    if (snowAsked ? !SnowAnswerLeaves(day.snow) : day.snow != 'N') faults.push_back(DayFault::Snow);
    if (!CloudCoverAccepted(day.cloudCover)) faults.push_back(DayFault::CloudCover);
    if (day.reserved1 != 0 || day.reserved2 != 0 || day.reserved3 != 0) faults.push_back(DayFault::Reserved);
    return faults;
}

}  // namespace nimbrel::weatherlog
