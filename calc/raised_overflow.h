#pragma once
// A formula's overflow on a calculator's screen: the formula returns it, the screen raises it as code 6.
#include "calc/formulas/checked.h"
#include "console/console.h"

namespace nimbrel::calc {

// The formula's result; after an overflow, code 6 raised on the console from the place in the formula where it
// arose (the trap in force shows it and starts afresh), and `otherwise` should the trap go on.
template <typename T>
T RaisedOverflow(console::Console& con, const Checked<T>& result, T otherwise = T{}) {
    if (!result.value) con.Raise(console::FailureCode::Overflow, result.overflowAt);
    return result.value.value_or(otherwise);
}

}  // namespace nimbrel::calc
