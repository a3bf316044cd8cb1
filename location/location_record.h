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

}  // namespace nimbrel::location
