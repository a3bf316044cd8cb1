#include "shell/main_trap.h"

#include "shell/error_screen.h"

namespace nimbrel::shell {

Outcome MainTrap::Handle(FailureCode code, int locationNumber) {
    ErrorScreen(con_, code, locationNumber);
    switch (code) {
        case FailureCode::DataMismatch: return Outcome::NextStep();
        case FailureCode::Overflow: con_.files.CloseAll(); return Outcome::UnwindTo(onOverflow_);
        case FailureCode::DeviceFault: return Outcome::NextStep();
        case FailureCode::FileAlreadyOpen: con_.files.CloseAll(); return Outcome::NextStep();
        default: return Outcome::UnwindTo(kMainMenu);
    }
}

}  // namespace nimbrel::shell
