#pragma once
// The program-wide values of one run, each owned by the subsystem that keeps it: the location and its setup
// request, the weather log's working month and print answer, and what the unit questions have left, which the
// forecast and the weather log share. All are as at start-up until a screen sets them.
#include "kit/dialogue.h"
#include "location/records/location_record.h"
#include "log/working_month.h"

namespace nimbrel::app {

struct Session {
    location::Location location;
    weatherlog::LogSession log;
    kit::UnitAnswer unitAnswer;
};

}  // namespace nimbrel::app
