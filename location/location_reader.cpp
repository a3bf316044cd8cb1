#include "location/location_reader.h"

namespace nimbrel::location {

void LocationReader(shell::Console&, shell::State&) {}

}  // namespace nimbrel::location
