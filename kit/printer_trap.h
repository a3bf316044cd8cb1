#pragma once
// PrinterTrap, in force while a month report is produced: a printer's failure costs only its line.
#include "kit/trap.h"

namespace nimbrel::kit {

class PrinterTrap : public Trap {
public:
    using Trap::Trap;
    // "Printer error...Please correct and try again." at the cursor, blinking red and yellow, then a key; always
    // the next step.
    Outcome Handle(console::FailureCode code, int locationNumber) override;
};

}  // namespace nimbrel::kit
