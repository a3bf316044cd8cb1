#pragma once
// The console every screen function receives: screen, keyboard, printer, clock, random source and files, and the
// trap in force that their failures go to.
#include <filesystem>

#include "shell/console/clock.h"
#include "shell/console/failure.h"
#include "shell/console/files.h"
#include "shell/console/keyboard.h"
#include "shell/console/printer.h"
#include "shell/console/screen.h"

namespace nimbrel::shell {

enum class Outcome;  // a trap's outcome (traps.h)

class Console : public FailureSink {
public:
    Console(KeySource& keys, PrinterBackend& printerBackend, Clock& clock, std::filesystem::path dir);

    Screen screen;
    Keyboard keyboard;
    Printer printer;
    Clock& clock;
    Random random;
    Files files;

    Trap trap = Trap::Main;

    // Shows the screen as it stands, without waiting: the files and the printer call it before a sync or a step of
    // a print job, which may take a while.
    void Show();

    // Runs the trap in force (MainTrap, PrinterTrap or ListingTrap). A failure raised while a trap is handling
    // another one is not handled again: it goes on with the next step.
    void Raise(FailureCode code, std::source_location where = std::source_location::current()) override;
    // The trap in force shows the failure (the error screen, or the printer message during a month report); then
    // the screen comes back as it stood before and the function goes on with its next step, whatever the code,
    // because a failed print job only costs the printout.
    void RaisePrinterFailure(FailureCode code, std::source_location where = std::source_location::current()) override;

private:
    Outcome RunTrap(FailureCode code, const std::source_location& where);

    KeySource& keys_;
    bool handling_ = false;
};

// Puts a trap in force for its lifetime; MainTrap is in force again afterwards.
class TrapInForce {
public:
    TrapInForce(Console& con, Trap trap) : con_(con) { con_.trap = trap; }
    ~TrapInForce() { con_.trap = Trap::Main; }
    TrapInForce(const TrapInForce&) = delete;
    TrapInForce& operator=(const TrapInForce&) = delete;

private:
    Console& con_;
};

}  // namespace nimbrel::shell
