#pragma once
// The few program-wide values, passed along with the console to every screen function.
#include <string>

#include "location/location_record.h"
#include "shell/unit_system.h"

namespace nimbrel::shell {

struct State {
    // Set by the forecast and the day entry, overwritten row by row by the report.
    UnitSystem unitSystem = UnitSystem::Unset;
    location::LocationRecord location;  // the current record, all fields empty at start-up
    bool setupRequested = false;        // on from the Utilities key to the end of the next reading
    std::string printAnswer;            // the month report's print answer
    bool saidFlag = false;              // the forecast rules: a line was written
    // The weather log's working month, kept while its screens are in use (0 when none was chosen).
    int workingMonth = 0;
    int workingYear = 0;
};

}  // namespace nimbrel::shell
