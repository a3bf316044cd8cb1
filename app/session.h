#pragma once
// The program-wide values of one run, each owned by the subsystem that keeps it: the location and its setup
// request, the weather log's working month and print answer, and the one unit system that the forecast and the
// weather log share. All are as at start-up until a screen sets them.
#include "location/location_record.h"
#include "log/working_month.h"
#include "values/unit_system.h"

namespace nimbrel::app {

struct Session {
    location::Location location;
    weatherlog::LogSession log;
    values::UnitSystem unitSystem = values::UnitSystem::Unset;
};

}  // namespace nimbrel::app
