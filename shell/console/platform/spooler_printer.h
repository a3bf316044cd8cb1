#pragma once
// The printer as the system print spooler: one `lp` job per printout, lines written as UTF-8 ending in CR LF.
// `lp` not found: code 68; a job refused or broken off: code 25 at the line where it shows.
#include <string_view>

#include "shell/console/printer.h"

namespace nimbrel::shell::platform {

class SpoolerPrinter : public PrinterBackend {
public:
    SpoolerPrinter();
    ~SpoolerPrinter() override;
    FailureCode PrintLine(std::string_view line) override;
    FailureCode EndJob() override;
};

}  // namespace nimbrel::shell::platform
