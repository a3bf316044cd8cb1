#pragma once
// The sixteen colours of the text console, by name, and the foreground a cell is written in: one of them, steady or
// blinking. Backgrounds and the border take a colour alone (a background only the first eight).
#include <cstdint>

namespace nimbrel::console {

enum class Colour : uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGrey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

class Foreground {
public:
    // A colour is a steady foreground.
    constexpr Foreground(Colour colour) : attribute_(static_cast<uint8_t>(colour)) {}  // NOLINT(*-explicit-*)
    static constexpr Foreground Blinking(Colour colour) { return Foreground(static_cast<uint8_t>(colour) | kBlink); }
    // From the form a cell keeps: the colour's number, plus 16 when it blinks.
    static constexpr Foreground FromAttribute(uint8_t attribute) { return Foreground(attribute & 31); }

    constexpr Colour Of() const { return static_cast<Colour>(attribute_ & 15); }
    constexpr bool Blinks() const { return (attribute_ & kBlink) != 0; }
    constexpr uint8_t Attribute() const { return attribute_; }
    bool operator==(const Foreground&) const = default;

private:
    static constexpr uint8_t kBlink = 16;
    explicit constexpr Foreground(uint8_t attribute) : attribute_(attribute) {}
    uint8_t attribute_;
};

constexpr Foreground Blinking(Colour colour) { return Foreground::Blinking(colour); }

}  // namespace nimbrel::console
