#pragma once
// The in-memory console as the program's screens run on it: MainTrap in force, so that a failure shows the error
// screen and unwinds as in the program.
//
//   TestConsole t;
//   t.Keys("70\r60\r");
//   RunSomething(t.con);
//   EXPECT_EQ(t.Row(10), "...");
#include "console/testing/in_memory_console.h"
#include "kit/main_trap.h"

namespace nimbrel::kit::testing {

// Where MainTrap sends an overflow in a test that does not name the weather log's add-a-day screen.
inline constexpr ResumePlace kOverflowResumes{"the place an overflow resumes at"};

class TestConsole : public console::testing::InMemoryConsole {
public:
    explicit TestConsole(const ResumePlace& onOverflow = kOverflowResumes) : mainTrap(con, onOverflow) {}

    MainTrap mainTrap;

private:
    TrapInForce mainInForce_{con, mainTrap};
};

}  // namespace nimbrel::kit::testing
