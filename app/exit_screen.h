#pragma once
// The exit screen: thanks, the maker's block and one saying chosen at random, left on the screen in light grey on
// black. The caller then ends the program with status 0.
#include "console/console.h"

namespace nimbrel::app {

// Seeds con.random from the time of day, so the saying changes from run to run.
void ExitScreen(console::Console& con);

inline constexpr int kSayingCount = 35;
// The saying for a random value r in [0, 1): 1 to kSayingCount, each with the same chance.
int SayingNumber(double r);

}  // namespace nimbrel::app
