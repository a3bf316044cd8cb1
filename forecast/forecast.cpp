#include "forecast/forecast.h"

namespace nimbrel::forecast {

shell::MenuEntry GetForecast(shell::Console&, shell::State&) { return shell::MenuEntry::Top; }

}  // namespace nimbrel::forecast
