#include "kit/trap.h"

namespace nimbrel::kit {

Outcome Trap::Run(console::FailureCode code, const std::source_location& where) {
    struct Handling {
        explicit Handling(bool& flag) : flag_(flag) { flag_ = true; }
        ~Handling() { flag_ = false; }
        bool& flag_;
    } handling(handling_);
    return Handle(code, console::LocationNumber(where));
}

void Trap::Raise(console::FailureCode code, std::source_location where) {
    if (handling_) return;
    const Outcome outcome = Run(code, where);
    if (!outcome.IsNextStep()) throw Unwind{outcome.Place()};
}

void Trap::RaisePrinterFailure(console::FailureCode code, std::source_location where) {
    if (handling_) return;
    const console::Screen before = con_.screen;
    static_cast<void>(Run(code, where));
    con_.screen.Restore(before);
}

}  // namespace nimbrel::kit
