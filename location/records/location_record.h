#pragma once
// The user's location as NIMB.CFG holds it: four text fields in this order.
#include <string>

namespace nimbrel::location {

struct LocationRecord {
    std::string city;
    std::string state;
    std::string oldFilesAnswer;  // only "y" and "Y" mean yes
    std::string doneFlag;        // "1" once written by the setup dialogue; empty: setup still to be done
};

// The location for the whole run: the current record (all fields empty at start-up), and the setup request.
struct Location {
    LocationRecord record;
    bool setupRequested = false;  // on from the Utilities key to the end of the next reading
};

}  // namespace nimbrel::location
