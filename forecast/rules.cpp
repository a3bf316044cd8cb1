#include "forecast/rules.h"

namespace nimbrel::forecast {

void ApplyRules(shell::Console&, shell::State&, const Observation&, bool) {}

}  // namespace nimbrel::forecast
