#include "reference/reference.h"

namespace nimbrel::reference {

void EquipmentPages(shell::Console&) {}

}  // namespace nimbrel::reference
