#include "shell/console/platform/spooler_printer.h"

namespace nimbrel::shell::platform {

SpoolerPrinter::SpoolerPrinter() = default;
SpoolerPrinter::~SpoolerPrinter() = default;
FailureCode SpoolerPrinter::PrintLine(std::string_view) { return code::kDeviceUnavailable; }
FailureCode SpoolerPrinter::EndJob() { return 0; }

}  // namespace nimbrel::shell::platform
