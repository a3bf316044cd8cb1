#pragma once
// One key as the keyboard gives it: a character, or, for a cursor, editing or function key that has none, its DOS
// scan code (up 72, down 80, left 75, right 77, F1 59 ... F10 68, Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83).
// Escape is the character 27, Enter 13, Backspace 8. A key without a character never equals a one-letter choice.
#include <cstdint>

namespace nimbrel::console {

inline constexpr char kEscape = 27;
inline constexpr char kEnter = 13;
inline constexpr char kBackspace = 8;

class Key {
public:
    static constexpr Key Typed(char c) { return Key(c, 0); }
    static constexpr Key Scan(uint8_t code) { return Key(0, code); }

    constexpr bool HasCharacter() const { return scanCode == 0; }
    // True for the key of character `c`.
    constexpr bool Is(char c) const { return HasCharacter() && character == c; }
    bool operator==(const Key&) const = default;

    char character;    // 0 for a key without a character
    uint8_t scanCode;  // the key's DOS scan code when it has no character; 0 otherwise

private:
    constexpr Key(char c, uint8_t code) : character(c), scanCode(code) {}
};

}  // namespace nimbrel::console
