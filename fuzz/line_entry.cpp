// Prompted line entry (whole, single, double, text) against a grammar of its own, written here with regular
// expressions. Input: a mode byte, then bytes.
// Even mode: the printable bytes are typed as one line and Enter; the entry must return exactly what the grammar
// gives, or ask again exactly when the grammar refuses the line (or its number is out of the field's range).
// Odd mode: the bytes are keys of any kind (0xFF and a byte: a two-character key), for many entries in a row; the
// cursor must stay on the screen.
#include <cmath>
#include <limits>
#include <optional>
#include <regex>

#include "fuzz/fuzz_support.h"

using namespace nimbrel;
using console::Ask;

namespace {

enum class Kind { Whole, Single, Double, Text, TextWithQuestionMark };

bool IsText(Kind kind) { return kind == Kind::Text || kind == Kind::TextWithQuestionMark; }

// A number: blanks around, optional sign, digits with an optional point and fraction (at least one digit), an
// optional exponent after E or D; the empty line is 0. The value is the decimal's nearest double.
std::optional<double> Number(const std::string& line) {
    static const std::regex blank(R"(^ *$)");
    static const std::regex number(R"(^ *([+-]?)([0-9]*)(\.([0-9]*))?(([eEdD])([+-]?[0-9]+))? *$)");
    if (std::regex_match(line, blank)) return 0.0;
    std::smatch m;
    if (!std::regex_match(line, m, number)) return std::nullopt;
    if (m[2].length() == 0 && m[4].length() == 0) return std::nullopt;
    std::string decimal = m[1].str() + (m[2].length() ? m[2].str() : "0") + "." + (m[4].length() ? m[4].str() : "0");
    if (m[5].matched) decimal += "e" + m[7].str();
    return std::strtod(decimal.c_str(), nullptr);
}

// A text: blanks around dropped; a leading double quote runs to the next one, after which only blanks may
// follow, or to the end of the line; without a quote no comma may appear.
std::optional<std::string> Text(const std::string& line) {
    static const std::regex closed(R"re(^ *"([^"]*)" *$)re");
    static const std::regex open(R"re(^ *"([^"]*?) *$)re");
    static const std::regex quoted(R"re(^ *".*$)re");
    static const std::regex plain(R"(^ *([^,]*?) *$)");
    std::smatch m;
    if (std::regex_match(line, m, closed) || std::regex_match(line, m, open)) return m[1].str();
    if (std::regex_match(line, quoted)) return std::nullopt;
    if (std::regex_match(line, m, plain)) return m[1].str();
    return std::nullopt;
}

// The value the field stores, or none when the number does not fit it.
std::optional<double> Stored(Kind kind, double value) {
    switch (kind) {
        case Kind::Whole: {
            const double whole = std::nearbyint(value);  // halves to even
            if (whole >= -32768 && whole <= 32767) return whole;
            return std::nullopt;
        }
        case Kind::Single:
            if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
                return static_cast<float>(value);
            return std::nullopt;
        default:
            if (std::isfinite(value)) return value;
            return std::nullopt;
    }
}

// One entry of `kind`; a number comes back as a double, a text in `text`.
double Enter(fuzz::Env& env, Kind kind, std::string_view prompt, std::string& text) {
    console::Keyboard& k = env.con.keyboard;
    switch (kind) {
        case Kind::Whole: return k.EnterWhole(prompt);
        case Kind::Single: return k.EnterSingle(prompt);
        case Kind::Double: return k.EnterDouble(prompt);
        case Kind::Text: text = k.EnterText(prompt); return 0;
        case Kind::TextWithQuestionMark: text = k.EnterText(prompt, Ask::WithQuestionMark); return 0;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const uint8_t mode = r.byte();
    const Kind kind = static_cast<Kind>((mode >> 1) % 5);
    fuzz::Env env;
    std::string text;

    if (mode & 1) {
        env.TypeKeys(r);
        try {
            for (int i = 0; i < 50; ++i) {
                Enter(env, kind, "Prompt : ", text);
                FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
            }
        } catch (const fuzz::KeysExhausted&) {}
        FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
        return 0;
    }

    // One line of what the entry keeps as typed (printable bytes and Escape), at most a line's length.
    std::string line;
    for (char c : r.rest()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 32 && u != 127) || u == console::kEscape) line += c;
        if (line.size() == console::Keyboard::kMaxLine) break;
    }
    env.Type(line);
    env.Type("\r");
    const std::string shown = fuzz::Hex(line);
    const std::optional<std::string> wantText = IsText(kind) ? Text(line) : std::nullopt;
    const std::optional<double> number = IsText(kind) ? std::nullopt : Number(line);
    const std::optional<double> wantNumber = number ? Stored(kind, *number) : std::nullopt;
    try {
        const double got = Enter(env, kind, "P: ", text);
        if (IsText(kind)) {
            FUZZ_CHECK(wantText, "text entry took %s, which the grammar refuses", shown.c_str());
            FUZZ_CHECK(text == *wantText, "text entry of %s gave %s, not %s", shown.c_str(), fuzz::Hex(text).c_str(),
                       fuzz::Hex(*wantText).c_str());
        } else {
            FUZZ_CHECK(wantNumber, "number entry took %s, which the grammar refuses", shown.c_str());
            FUZZ_CHECK(got == *wantNumber, "number entry of %s gave %.17g, not %.17g", shown.c_str(), got, *wantNumber);
        }
    } catch (const fuzz::KeysExhausted&) {
        // The entry asked again: the grammar must refuse the line too.
        FUZZ_CHECK(!wantText && !wantNumber, "entry refused %s", shown.c_str());
    }
    FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
    return 0;
}
