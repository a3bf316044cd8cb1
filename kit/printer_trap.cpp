#include "kit/printer_trap.h"

#include "kit/colours.h"

namespace nimbrel::kit {

Outcome PrinterTrap::Handle(console::FailureCode, int) {
    console::Screen& s = con_.screen;
    s.Color(console::Blinking(console::Colour::Red));
    s.Line();
    s.Line();
    s.Write("       Printer error");
    s.Color(console::Colour::Yellow);
    s.Line("...Please correct and try again.");
    s.Line();
    s.Line("          Hit a key...");
    s.Line();
    s.Line();
    con_.keyboard.WaitKey();
    s.Color(kText);
    return Outcome::NextStep();
}

}  // namespace nimbrel::kit
