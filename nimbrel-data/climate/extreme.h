#pragma once
// The highest or lowest of a series of values, with every occasion that reached it: the days of a month, the
// dates of a year or of the whole log. A tie is an equal value, compared unrounded.
//
//     std::optional<Extreme<int>> highest;
//     for (const Day& d : days) Consider(highest, Direction::Highest, d.high, d.day);
#include <optional>
#include <vector>

namespace nimbrel::companion::climate {

enum class Direction { Highest, Lowest };

template <typename When>
struct Extreme {
    double value = 0;
    std::vector<When> when;  // in the order considered
    friend bool operator==(const Extreme&, const Extreme&) = default;
};

// Makes `value` at `when` the extreme when it goes beyond it, or adds `when` to it on a tie; a value that is not a
// number changes nothing.
template <typename When>
void Consider(std::optional<Extreme<When>>& extreme, Direction direction, double value, const When& when) {
    if (value != value) return;
    if (!extreme || (direction == Direction::Highest ? value > extreme->value : value < extreme->value))
        extreme = Extreme<When>{value, {when}};
    else if (value == extreme->value) extreme->when.push_back(when);
}

// Folds `other` (the extreme of a later part of the series) into `extreme`, its occasions after those already
// held on a tie.
template <typename When>
void Consider(std::optional<Extreme<When>>& extreme, Direction direction, const std::optional<Extreme<When>>& other) {
    if (!other) return;
    if (!extreme || (direction == Direction::Highest ? other->value > extreme->value : other->value < extreme->value))
        extreme = other;
    else if (other->value == extreme->value)
        extreme->when.insert(extreme->when.end(), other->when.begin(), other->when.end());
}

}  // namespace nimbrel::companion::climate
