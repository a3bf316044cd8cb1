#include "log/listing_trap.h"

#include "log/resume_places.h"
#include "shell/routines.h"

namespace nimbrel::weatherlog {

shell::Outcome ListingTrap::Handle(shell::FailureCode code, int) {
    if (code == shell::FailureCode::FileNotFound) {
        con_.screen.Line();
        con_.screen.Line("                  No months entered yet.");
    }
    shell::ContinuePrompt(con_);
    return shell::Outcome::UnwindTo(kLogMenu);
}

}  // namespace nimbrel::weatherlog
