#pragma once
// Traps: what the program does with a failure.
//
// A trap is a failure sink that shows the failure on its console and decides what runs next, its Outcome: the
// step after the failed one, or a place to start afresh at. A place is a ResumePlace, named by the layer that owns
// it and known to a trap only by its identity; the trap throws Unwind to it, and only the loop that owns the place
// catches it (the main menu loop kMainMenu, the weather log its own). Each trap is the one place where the files
// are closed for the failures it handles. A failure raised while a trap is at work is not trapped again: the trap's
// own step goes on.
#include <string_view>

#include "console/console.h"

namespace nimbrel::kit {

// A place the program starts afresh at after a failure. Each is one object, told apart by its address; its name is
// for diagnostics.
struct ResumePlace {
    std::string_view name;
};

// The top of the main menu loop.
inline constexpr ResumePlace kMainMenu{"main menu"};

// Thrown to leave everything up to the loop that owns `to`.
struct Unwind {
    const ResumePlace* to;
};

class Outcome {
public:
    static constexpr Outcome NextStep() { return Outcome(nullptr); }
    static constexpr Outcome UnwindTo(const ResumePlace& place) { return Outcome(&place); }
    constexpr bool IsNextStep() const { return place_ == nullptr; }
    // Where to unwind to; none for the next step.
    constexpr const ResumePlace* Place() const { return place_; }
    bool operator==(const Outcome&) const = default;

private:
    explicit constexpr Outcome(const ResumePlace* place) : place_(place) {}
    const ResumePlace* place_;
};

class Trap : public console::FailureSink {
public:
    explicit Trap(console::Console& con) : con_(con) {}
    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;

    // Shows the failure of `code`, raised at the place numbered `locationNumber`, and decides what runs next.
    virtual Outcome Handle(console::FailureCode code, int locationNumber) = 0;

    // Handles the failure, then returns for the next step or throws Unwind.
    void Raise(console::FailureCode code, std::source_location where = std::source_location::current()) final;
    // A printout's failure: handled, then the screen comes back as it stood before and the function goes on with
    // its next step, whatever the outcome, because a failed print job costs only the printout.
    void RaisePrinterFailure(console::FailureCode code,
                             std::source_location where = std::source_location::current()) final;

protected:
    console::Console& con_;

private:
    Outcome Run(console::FailureCode code, const std::source_location& where);
    bool handling_ = false;
};

// A trap put in force on a console for a scope; the trap in force before it is in force again afterwards.
using TrapInForce = console::SinkInForce;

}  // namespace nimbrel::kit
