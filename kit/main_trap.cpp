#include "kit/main_trap.h"

#include "kit/error_screen.h"

namespace nimbrel::kit {

Outcome MainTrap::Handle(console::FailureCode code, int locationNumber) {
    ErrorScreen(con_, code, locationNumber);
    switch (code) {
        case console::FailureCode::DataMismatch: return Outcome::NextStep();
        case console::FailureCode::Overflow: con_.files.CloseAll(); return Outcome::UnwindTo(onOverflow_);
        case console::FailureCode::DeviceFault: return Outcome::NextStep();
        case console::FailureCode::FileAlreadyOpen: con_.files.CloseAll(); return Outcome::NextStep();
        default: return Outcome::UnwindTo(kMainMenu);
    }
}

}  // namespace nimbrel::kit
