#include "shell/console/console.h"

#include "shell/console/traps.h"

namespace nimbrel::shell {

Console::Console(KeySource& keys, PrinterBackend& printerBackend, Clock& clockSource, std::filesystem::path dir)
    : keyboard(screen, keys),
      printer(printerBackend, *this, [this] { Show(); }),
      clock(clockSource),
      files(*this, std::move(dir), [this] { Show(); }),
      keys_(keys) {}

void Console::Show() { keys_.Show(screen); }

Outcome Console::RunTrap(FailureCode code, const std::source_location& where) {
    handling_ = true;
    Outcome outcome = Outcome::NextStep;
    try {
        switch (trap) {
            case Trap::Main: outcome = MainTrap(*this, code, LocationNumber(where)); break;
            case Trap::Printer: outcome = PrinterTrap(*this, code); break;
            case Trap::Listing: outcome = ListingTrap(*this, code); break;
        }
    } catch (...) {
        handling_ = false;
        throw;
    }
    handling_ = false;
    return outcome;
}

void Console::Raise(FailureCode code, std::source_location where) {
    // A failure while a trap is at work is not trapped again; the trap's own step simply goes on.
    if (handling_) return;
    switch (RunTrap(code, where)) {
        case Outcome::NextStep: return;
        case Outcome::MainMenu: throw Navigate{Destination::MainMenu};
        case Outcome::DayEntry: files.CloseAll(); throw Navigate{Destination::DayEntry};
        case Outcome::LogMenu: throw Navigate{Destination::LogMenu};
    }
}

void Console::RaisePrinterFailure(FailureCode code, std::source_location where) {
    if (handling_) return;
    const Screen before = screen;
    RunTrap(code, where);
    screen.Restore(before);
}

}  // namespace nimbrel::shell
