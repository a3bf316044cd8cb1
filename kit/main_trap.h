#pragma once
// MainTrap, the program's trap from start-up on: the ErrorScreen, then the outcome by the failure's code.
#include "kit/trap.h"

namespace nimbrel::kit {

class MainTrap : public Trap {
public:
    // `onOverflow` is where an overflow (code 6) starts afresh: the weather log's add-a-day screen.
    MainTrap(console::Console& con, const ResumePlace& onOverflow) : Trap(con), onOverflow_(onOverflow) {}

    // 4 and 25: the next step; 6: every file closed, then `onOverflow`; 55: every file closed, then the next step;
    // any other code: the main menu.
    Outcome Handle(console::FailureCode code, int locationNumber) override;

private:
    const ResumePlace& onOverflow_;
};

}  // namespace nimbrel::kit
