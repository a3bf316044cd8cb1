#include "log/listing_trap.h"

#include "kit/routines.h"
#include "log/resume_places.h"

namespace nimbrel::weatherlog {

kit::Outcome ListingTrap::Handle(console::FailureCode code, int) {
    if (code == console::FailureCode::FileNotFound) {
        con_.screen.Line();
        con_.screen.Line("                  No months entered yet.");
    }
    kit::ContinuePrompt(con_);
    return kit::Outcome::UnwindTo(kLogMenu);
}

}  // namespace nimbrel::weatherlog
