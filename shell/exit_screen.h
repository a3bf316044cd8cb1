#pragma once
// The exit screen: thanks, the maker's block and one saying chosen at random, left on the screen in light grey on
// black. The caller then ends the program with status 0.
#include "shell/console/console.h"

namespace nimbrel::shell {

void ExitScreen(Console& con);

}  // namespace nimbrel::shell
