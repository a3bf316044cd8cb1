#pragma once
// ListingTrap, in force while the stored months are listed.
#include "kit/trap.h"

namespace nimbrel::weatherlog {

class ListingTrap : public kit::Trap {
public:
    using Trap::Trap;
    // For 53 an empty line and "No months entered yet."; for every code the key-wait prompt; then the LogMenu.
    kit::Outcome Handle(console::FailureCode code, int locationNumber) override;
};

}  // namespace nimbrel::weatherlog
