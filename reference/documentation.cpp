#include "reference/reference.h"

namespace nimbrel::reference {

void Documentation(shell::Console&) {}

}  // namespace nimbrel::reference
