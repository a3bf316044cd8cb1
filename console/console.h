#pragma once
// The console every screen function receives: screen, keyboard, printer, clock, random source and files, and the
// failure sink in force that their failures go to.
#include <filesystem>

#include "console/clock.h"
#include "console/failure.h"
#include "console/files.h"
#include "console/keyboard.h"
#include "console/printer.h"
#include "console/screen.h"

namespace nimbrel::console {

class Console : public FailureSink {
public:
    // `dir` is the working directory; `installed`, when given, the folder of the files installed with the program.
    Console(KeySource& keys, PrinterBackend& printerBackend, Clock& clock, std::filesystem::path dir,
            std::filesystem::path installed = {});

    Screen screen;
    Keyboard keyboard;
    Printer printer;
    Clock& clock;
    Random random;
    Files files;

    // Shows the screen as it stands, without waiting: the files and the printer call it before a sync or a step of
    // a print job, which may take a while.
    void Show();

    // The failures of the files and the printer, and those raised by the program, go to the sink in force; with
    // none in force a failure costs only its step.
    void Raise(FailureCode code, std::source_location where = std::source_location::current()) override;
    void RaisePrinterFailure(FailureCode code, std::source_location where = std::source_location::current()) override;

    // The sink in force, if any.
    const FailureSink* InForce() const { return inForce_; }

private:
    friend class SinkInForce;
    KeySource& keys_;
    FailureSink* inForce_ = nullptr;
};

// Puts a sink in force on a console for its lifetime; the sink in force before it is in force again afterwards.
class SinkInForce {
public:
    SinkInForce(Console& con, FailureSink& sink) : con_(con), before_(con.inForce_) { con_.inForce_ = &sink; }
    ~SinkInForce() { con_.inForce_ = before_; }
    SinkInForce(const SinkInForce&) = delete;
    SinkInForce& operator=(const SinkInForce&) = delete;

private:
    Console& con_;
    FailureSink* before_;
};

}  // namespace nimbrel::console
