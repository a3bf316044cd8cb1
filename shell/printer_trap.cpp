#include "shell/printer_trap.h"

#include "shell/colours.h"

namespace nimbrel::shell {

Outcome PrinterTrap::Handle(FailureCode, int) {
    Screen& s = con_.screen;
    s.Color(Blinking(Colour::Red));
    s.Line();
    s.Line();
    s.Write("       Printer error");
    s.Color(Colour::Yellow);
    s.Line("...Please correct and try again.");
    s.Line();
    s.Line("          Hit a key...");
    s.Line();
    s.Line();
    con_.keyboard.WaitKey();
    s.Color(kText);
    return Outcome::NextStep();
}

}  // namespace nimbrel::shell
