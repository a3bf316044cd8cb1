#pragma once
// ListingTrap, in force while the stored months are listed.
#include "shell/trap.h"

namespace nimbrel::weatherlog {

class ListingTrap : public shell::Trap {
public:
    using Trap::Trap;
    // For 53 an empty line and "No months entered yet."; for every code the key-wait prompt; then the LogMenu.
    shell::Outcome Handle(shell::FailureCode code, int locationNumber) override;
};

}  // namespace nimbrel::weatherlog
