#include "forecast/forecast.h"

#include "forecast/observation_dialogue.h"
#include "forecast/report.h"
#include "kit/routines.h"

namespace nimbrel::forecast {

kit::MenuEntry GetForecast(console::Console& con, location::Location& location, kit::UnitAnswer& units) {
    const std::optional<Observation> obs = ObservationDialogue(con, location, units);
    if (!obs) return kit::MenuEntry::Top;
    return Report(con, location.record.city, *units.Units(), *obs);
}

}  // namespace nimbrel::forecast
