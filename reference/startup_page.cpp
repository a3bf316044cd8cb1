#include "reference/reference.h"

namespace nimbrel::reference {

void StartupPage(shell::Console&) {}

}  // namespace nimbrel::reference
