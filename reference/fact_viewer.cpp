#include "reference/reference.h"

namespace nimbrel::reference {

shell::MenuEntry FactViewer(shell::Console&, shell::State&) { return shell::MenuEntry::Top; }

}  // namespace nimbrel::reference
