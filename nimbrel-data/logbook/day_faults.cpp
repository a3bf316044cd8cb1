#include "nimbrel-data/logbook/day_faults.h"

#include "console/cp437.h"
#include "nimbrel-data/logbook/day_columns.h"

namespace nimbrel::companion {

using weatherlog::DayFault;
using weatherlog::DayRecord;

std::string FaultText(DayFault fault, const DayRecord& d) {
    switch (fault) {
        case DayFault::Barometer:
            return "barometer " + ValueText(d.barometer) +
                   " is no reading a day entry takes (27 to 34 inches of mercury, or 700 to 1200 millibars)";
        case DayFault::WetBulb:
            return "wet bulb " + std::to_string(d.wetBulb) + " above the dry bulb " + std::to_string(d.dryBulb);
        case DayFault::Precipitation: return "precipitation " + ValueText(d.precipitation) + " is no number";
        case DayFault::Snow: {
            const std::string snow = "snow '" + std::string(console::Glyph(static_cast<uint8_t>(d.snow))) + "'";
            if (d.precipitation > 0) return snow + " is no character an answer to the snow question leaves";
            return snow + " without precipitation (a day entry stores N)";
        }
        case DayFault::CloudCover: return "cloud cover " + std::to_string(d.cloudCover) + " % above 100";
        case DayFault::Reserved:
            return "reserved fields hold " + std::to_string(d.reserved1) + ", " + std::to_string(d.reserved2) + ", " +
                   std::to_string(d.reserved3) + " (a day entry writes zeros)";
    }
    return {};
}

std::vector<std::string> DoubtsOf(const DayRecord& d) {
    std::vector<std::string> doubts;
    if (d.lowTemp > d.highTemp)
        doubts.push_back("low " + std::to_string(d.lowTemp) + " above the high " + std::to_string(d.highTemp));
    if (d.cloudCover < 0) doubts.push_back("cloud cover " + std::to_string(d.cloudCover) + " % below 0");
    return doubts;
}

}  // namespace nimbrel::companion
