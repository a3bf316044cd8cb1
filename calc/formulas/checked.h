#pragma once
// A formula's result, or the overflow that stopped it: a figure that left the range of its type (the program's
// error 6). The overflow keeps the place in the formula where the figure was formed, so that the error screen a
// calculator shows for it tells the places apart, as it does for every other failure.
//
//     if (figure > kMost) return Overflow{};   // the place of this line
//     return figure;
#include <optional>
#include <source_location>

namespace nimbrel::calc {

struct Overflow {
    std::source_location where = std::source_location::current();
};

template <typename T>
struct Checked {
    Checked(T result) : value(result) {}
    Checked(Overflow overflow) : overflowAt(overflow.where) {}

    std::optional<T> value;           // the result; nothing after an overflow
    std::source_location overflowAt;  // where the figure that overflowed was formed
};

}  // namespace nimbrel::calc
