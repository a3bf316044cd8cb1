#include "shell/exit_screen.h"

namespace nimbrel::shell {

void ExitScreen(Console&) {}

}  // namespace nimbrel::shell
