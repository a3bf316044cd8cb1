#include "platform/key_decoder.h"

#include <optional>
#include <utility>

#include "console/cp437.h"
#include "console/utf8.h"

namespace nimbrel::platform {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr size_t kLongestParams = 32;  // longer parameter runs are still read to their end, then dropped

console::Key Extended(int code) { return console::Key::Scan(static_cast<uint8_t>(code)); }

bool IsParam(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The DOS code of a CSI or SS3 key with this final byte, when it has one.
std::optional<int> LetterKey(unsigned char final) {
    switch (final) {
        case 'A': return 72;  // up
        case 'B': return 80;  // down
        case 'C': return 77;  // right
        case 'D': return 75;  // left
        case 'H': return 71;  // Home
        case 'F': return 79;  // End
        case 'P': return 59;  // F1 to F4
        case 'Q': return 60;
        case 'R': return 61;
        case 'S': return 62;
        case 'Z': return 15;  // Shift-Tab
        default: return std::nullopt;
    }
}

// The DOS code of a "CSI n ~" key.
std::optional<int> TildeKey(int n) {
    switch (n) {
        case 1:
        case 7: return 71;  // Home
        case 2: return 82;  // Ins
        case 3: return 83;  // Del
        case 4:
        case 8: return 79;  // End
        case 5: return 73;  // PgUp
        case 6: return 81;  // PgDn
        case 11: return 59;
        case 12: return 60;
        case 13: return 61;
        case 14: return 62;
        case 15: return 63;
        case 17: return 64;
        case 18: return 65;
        case 19: return 66;
        case 20: return 67;
        case 21: return 68;
        case 23: return 133;
        case 24:
            return 134;  // F11, F12
        // F13 to F20: Shift and F3 to F10 on the Linux console and rxvt.
        case 25: return 86;
        case 26: return 87;
        case 28: return 88;
        case 29: return 89;
        case 31: return 90;
        case 32: return 91;
        case 33: return 92;
        case 34: return 93;
        default: return std::nullopt;
    }
}

// The DOS code of Alt and the key that sends `b` after ESC (Alt+G is 0 and 34, as the keyboard's scan code).
// Shifted keys give the code of their key; Alt and Enter, Backspace or a Ctrl letter come as ESC and a control.
std::optional<int> AltKey(unsigned char b) {
    static constexpr std::string_view kRows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static constexpr int kRowStart[] = {16, 30, 43};
    static constexpr std::string_view kShifted = "!@#$%^&*()_+{}:\"~|<>?";
    static constexpr std::string_view kUnshifted = "1234567890-=[];'`\\,./";
    if (b == '\r') return 28;
    if (b == 127 || b == 8) return 14;
    if (b >= 1 && b <= 26) b = static_cast<unsigned char>('a' + b - 1);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    if (size_t at = kShifted.find(static_cast<char>(b)); at != std::string_view::npos) b = kUnshifted[at];
    if (b >= '1' && b <= '9') return 120 + (b - '1');
    if (b == '0') return 129;
    if (b == '-') return 130;
    if (b == '=') return 131;
    for (int row = 0; row < 3; ++row)
        if (size_t at = kRows[row].find(static_cast<char>(b)); at != std::string_view::npos)
            return kRowStart[row] + static_cast<int>(at);
    return std::nullopt;
}

// The character that Ctrl and the key `b` type, as xterm sends it (Ctrl+C is 3, Ctrl+[ and Ctrl+3 are ESC, Ctrl+2 is
// NUL, which no key is); other keys with Ctrl type their own character.
unsigned char ControlOf(unsigned char b) {
    if (b == ' ' || b == '2') return 0;
    if (b >= '3' && b <= '7') return static_cast<unsigned char>(27 + (b - '3'));
    if (b == '8' || b == '?') return 127;
    if (b >= 0x40 && b <= 0x7F) return b & 0x1F;
    return b;
}

// The keypad's own keys and F13 to F20 in the enhanced form: a character, or a DOS key code.
struct FunctionalKey {
    char typed;  // 0 when the key has a code instead
    int code;
};
std::optional<FunctionalKey> Functional(int n) {
    static constexpr std::string_view kKeypad = "0123456789./*-+\r=,";  // 57399 (KP 0) to 57416 (KP separator)
    static constexpr int kKeypadMoves[] = {75, 77, 72, 80, 73, 81, 71, 79, 82, 83};  // 57417 (KP left) to 57426
    if (n >= 57399 && n < 57399 + static_cast<int>(kKeypad.size())) return FunctionalKey{kKeypad[n - 57399], 0};
    if (n >= 57417 && n <= 57426) return FunctionalKey{0, kKeypadMoves[n - 57417]};
    if (n >= 57376 && n <= 57383) return FunctionalKey{0, 86 + (n - 57376)};  // F13 to F20, as their tilde forms
    return std::nullopt;
}

// The numbers of one parameter of an enhanced key ("97:65" gives 97 and 65): -1 for a number left out, -2 for one
// that is not a number or is too long.
std::vector<int> SubParams(std::string_view param) {
    std::vector<int> numbers;
    for (;;) {
        size_t colon = param.find(':');
        std::string_view digits = param.substr(0, colon);
        int n = digits.empty() ? -1 : 0;
        for (char c : digits) {
            if (c < '0' || c > '9' || n > 9999999) {
                n = -2;
                break;
            }
            n = n * 10 + (c - '0');
        }
        numbers.push_back(n);
        if (colon == std::string_view::npos) return numbers;
        param.remove_prefix(colon + 1);
    }
}

constexpr int kPasteStart = 200;
constexpr int kPasteEnd = 201;

// The first parameter of a sequence ("15;2" gives 15); -1 when it has none or it is not a plain number.
int FirstParam(std::string_view params) {
    int n = -1;
    for (char c : params) {
        if (c == ';') break;
        if (c < '0' || c > '9') return -1;
        n = (n < 0 ? 0 : n) * 10 + (c - '0');
        if (n > 9999) return -1;
    }
    return n;
}

}  // namespace

std::vector<console::Key> KeyDecoder::Feed(std::string_view bytes) {
    std::vector<console::Key> out;
    for (char c : bytes) Byte(static_cast<unsigned char>(c), out);
    return out;
}

std::vector<console::Key> KeyDecoder::Expire() {
    std::vector<console::Key> out;
    if (state_ == State::Escape && !pasting_)
        out.insert(out.end(), doubled_ ? 2 : 1, console::Key::Typed(console::kEscape));
    doubled_ = false;
    state_ = State::Ground;
    params_.clear();
    utf8_.clear();
    utf8Need_ = 0;
    pasting_ = false;  // a paste whose end marker never came is over
    return out;
}

void KeyDecoder::Byte(unsigned char b, std::vector<console::Key>& out) {
    switch (state_) {
        case State::Ground:
            if (b == kEsc) {
                utf8_.clear();
                utf8Need_ = 0;
                afterCr_ = false;
                state_ = State::Escape;
            } else {
                Text(b, out);
            }
            return;
        case State::Escape:
            if (b == kEsc && !doubled_) {
                doubled_ = true;  // ESC ESC and a sequence is Alt and that key (rxvt)
                return;
            }
            params_.clear();
            overlong_ = false;
            if (b != '[' && b != 'O' && doubled_ && !pasting_) out.push_back(console::Key::Typed(console::kEscape));
            doubled_ = false;
            if (b == '[') {
                state_ = State::Csi;
            } else if (b == 'O') {
                state_ = State::Ss3;
            } else if (auto alt = AltKey(b)) {
                if (!pasting_) out.push_back(Extended(*alt));
                afterCr_ = false;
                state_ = State::Ground;
            } else if (b >= 0x20 && b <= 0x7E) {
                state_ = State::Ground;  // Alt and a key without a code of its own
            } else {
                if (!pasting_) out.push_back(console::Key::Typed(console::kEscape));
                state_ = State::Ground;
                Byte(b, out);
            }
            return;
        case State::Csi:
        case State::Ss3:
            if (state_ == State::Csi && params_.empty() && b == '[') {
                state_ = State::LinuxFunction;
            } else if (IsParam(b)) {
                if (params_.size() < kLongestParams) params_ += static_cast<char>(b);
                else overlong_ = true;
            } else if (IsFinal(b)) {
                Sequence(b, out);
                state_ = State::Ground;
            } else {
                state_ = State::Ground;  // broken off: what came so far is dropped, this byte starts afresh
                Byte(b, out);
            }
            return;
        case State::LinuxFunction:
            state_ = State::Ground;
            if (b >= 'A' && b <= 'E') {
                if (!pasting_) out.push_back(Extended(59 + (b - 'A')));
            } else if (b < 0x20 || b > 0x7E) {
                Byte(b, out);
            }
            return;
    }
}

std::vector<Reply> KeyDecoder::TakeReplies() { return std::exchange(replies_, {}); }

bool KeyDecoder::Answer(unsigned char final) {
    if (params_.size() < 2 || params_[0] != '?' || (final != 'u' && final != 'c')) return false;
    for (char c : std::string_view(params_).substr(1))
        if (!(c >= '0' && c <= '9') && !(c == ';' && final == 'c')) return false;
    constexpr size_t kMostReplies = 16;  // answers nobody takes are not kept for ever
    if (replies_.size() < kMostReplies)
        replies_.push_back(final == 'u' ? Reply::KeyboardFlags : Reply::DeviceAttributes);
    return true;
}

void KeyDecoder::EnhancedKey(std::vector<console::Key>& out) {
    std::vector<std::string_view> fields;
    for (std::string_view rest = params_;;) {
        size_t semicolon = rest.find(';');
        fields.push_back(rest.substr(0, semicolon));
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    const int code = SubParams(fields[0])[0];
    std::vector<int> modifiers = SubParams(fields.size() > 1 ? fields[1] : "1");
    const int bits = (modifiers[0] < 1 ? 1 : modifiers[0]) - 1;
    const int event = modifiers.size() > 1 ? modifiers[1] : 1;
    constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kSuperHyperMeta = 8 | 16 | 32;
    if (code < 0 || modifiers[0] < -1 || event == 3 || (bits & kSuperHyperMeta)) return;  // released, or not ours
    const bool shift = bits & kShift, alt = bits & kAlt, ctrl = bits & kCtrl;

    if (code == kEsc) {
        Typed(kEsc, out);
    } else if (auto functional = Functional(code)) {
        if (functional->typed) Typed(static_cast<unsigned char>(functional->typed), out);
        else out.push_back(Extended(functional->code));
    } else if (code == '\r' || code == 127 || code == 8 || code == '\t' || (code >= 0x20 && code <= 0x7E)) {
        unsigned char b = static_cast<unsigned char>(code);
        if (alt) {
            // Alt, with Ctrl or Shift or not, is the Alt code of the key, as ESC and the key gives in the legacy form.
            if (auto key = AltKey(b)) out.push_back(Extended(*key));
        } else if (b == '\t' && shift && !ctrl) {
            out.push_back(Extended(15));
        } else if (ctrl && b >= 0x20 && b != 127) {  // Ctrl and Enter, Tab or Backspace is that key
            unsigned char control = ControlOf(b);
            if (control == kEsc) Typed(kEsc, out);
            else if (control != 0) Text(control, out);
        } else {
            Text(shift && b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 'a' + 'A') : b, out);
        }
    } else if (code >= 0xA0 && !alt && !ctrl) {
        if (auto byte = console::FromUnicode(static_cast<char32_t>(code))) Typed(*byte, out);
    }
}

void KeyDecoder::Sequence(unsigned char final, std::vector<console::Key>& out) {
    if (overlong_) return;
    if (state_ == State::Csi && !pasting_ && Answer(final)) return;
    if (!params_.empty() && params_[0] >= '<' && params_[0] <= '?') return;  // private sequences mean no key
    if (state_ == State::Ss3) {
        // SS3 carries at most a modifier before its letter. The keypad in application mode (a mode that another
        // program may have left on) sends its keys this way too: they are the characters printed on them.
        static constexpr std::string_view kKeypad = "*+,-./0123456789";
        if (pasting_) return;
        if (auto code = LetterKey(final)) out.push_back(Extended(*code));
        else if (final == 'M') Typed(console::kEnter, out);
        else if (final == 'X') Typed('=', out);
        else if (final >= 'j' && final <= 'y') Typed(static_cast<unsigned char>(kKeypad[final - 'j']), out);
        return;
    }
    if (final == 'u') {
        if (!pasting_) EnhancedKey(out);
        return;
    }
    int first = FirstParam(params_);
    if (final == '~') {
        if (first == kPasteStart) pasting_ = true;
        else if (first == kPasteEnd) pasting_ = false;
        else if (auto code = TildeKey(first); code && !pasting_) out.push_back(Extended(*code));
        return;
    }
    if (pasting_ || first > 1) return;  // letter keys carry no number beyond 1 (then the modifiers)
    if (auto code = LetterKey(final)) out.push_back(Extended(*code));
}

void KeyDecoder::Typed(unsigned char b, std::vector<console::Key>& out) {
    afterCr_ = false;
    out.push_back(console::Key::Typed(static_cast<char>(b)));
}

void KeyDecoder::Text(unsigned char b, std::vector<console::Key>& out) {
    if (utf8Need_ > 0) {
        if (b >= 0x80 && b <= 0xBF) {
            utf8_ += static_cast<char>(b);
            if (utf8_.size() < utf8Need_) return;
            const std::optional<console::Utf8Char> c = console::DecodeUtf8(utf8_);
            utf8_.clear();
            utf8Need_ = 0;
            if (!c) return;
            if (auto byte = console::FromUnicode(c->codePoint)) Typed(*byte, out);
            return;
        }
        utf8_.clear();  // a character broken off: dropped, this byte starts afresh
        utf8Need_ = 0;
    }
    if (b >= 0x80) {
        utf8Need_ = console::Utf8Length(b);
        if (utf8Need_ == 0) return;  // never the start of a character
        utf8_ = static_cast<char>(b);
        return;
    }
    if (b == '\r') {
        Typed(console::kEnter, out);
        afterCr_ = true;
        return;
    }
    if (b == '\n') {
        if (!afterCr_) Typed(console::kEnter, out);
        afterCr_ = false;
        return;
    }
    afterCr_ = false;
    if (b == 127 || b == 8) {
        if (!pasting_) Typed(console::kBackspace, out);
        return;
    }
    if (b < 0x20) {
        if (!pasting_ && b != 0) Typed(b, out);  // Ctrl and a letter; pasted control characters are dropped
        return;
    }
    Typed(b, out);
}

}  // namespace nimbrel::platform
