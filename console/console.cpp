#include "console/console.h"

namespace nimbrel::console {

Console::Console(KeySource& keys, PrinterBackend& printerBackend, Clock& clockSource, std::filesystem::path dir,
                 std::filesystem::path installed)
    : keyboard(screen, keys),
      printer(printerBackend, *this, [this] { Show(); }),
      clock(clockSource),
      files(
          *this, std::move(dir), [this] { Show(); }, std::move(installed)),
      keys_(keys) {}

void Console::Show() { keys_.Show(screen); }

void Console::Raise(FailureCode code, std::source_location where) {
    if (inForce_) inForce_->Raise(code, where);
}

void Console::RaisePrinterFailure(FailureCode code, std::source_location where) {
    if (inForce_) inForce_->RaisePrinterFailure(code, where);
}

}  // namespace nimbrel::console
