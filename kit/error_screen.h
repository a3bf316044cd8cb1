#pragma once
// The ErrorScreen: the full-screen explanation of a failure that MainTrap shows.
#include "console/console.h"

namespace nimbrel::kit {

// From the top of the cleared screen, in the colours in force: the error number, the help for a missing file (53)
// or the code's explanation, the line number `locationNumber`, the request to report what cannot be explained,
// and the numeric entry "Press any key to resume with program. "; then the TitleBox drawn anew over an empty
// WorkArea. Closes no file.
void ErrorScreen(console::Console& con, console::FailureCode code, int locationNumber);

}  // namespace nimbrel::kit
