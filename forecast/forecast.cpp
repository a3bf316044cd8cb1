#include "forecast/forecast.h"

#include "forecast/observation_dialogue.h"
#include "forecast/report.h"
#include "shell/routines.h"

namespace nimbrel::forecast {

shell::MenuEntry GetForecast(shell::Console& con, shell::State& state) {
    const std::optional<Observation> obs = ObservationDialogue(con, state);
    if (!obs) return shell::MenuEntry::Top;
    return Report(con, state, *obs);
}

}  // namespace nimbrel::forecast
