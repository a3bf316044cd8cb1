#include "forecast/forecast.h"

#include "forecast/observation_dialogue.h"
#include "forecast/report.h"
#include "shell/routines.h"

namespace nimbrel::forecast {

shell::MenuEntry GetForecast(shell::Console& con, location::Location& location, shell::UnitSystem& units) {
    const std::optional<Observation> obs = ObservationDialogue(con, location, units);
    if (!obs) return shell::MenuEntry::Top;
    return Report(con, location.record.city, units, *obs);
}

}  // namespace nimbrel::forecast
