#include "console/keyboard.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "console/number_format.h"

namespace nimbrel::console {

std::optional<Key> Keyboard::Poll() {
    if (queue_.empty()) return source_.NextKey(screen_, std::chrono::milliseconds(0));
    Key key = queue_.front();
    queue_.pop_front();
    return key;
}

Key Keyboard::WaitKey() {
    if (!queue_.empty()) {
        Key key = queue_.front();
        queue_.pop_front();
        return key;
    }
    for (;;) {
        if (auto key = source_.NextKey(screen_, std::nullopt)) return *key;
    }
}

char Keyboard::ReadKey() { return WaitKey().character; }

void Keyboard::Pause(int seconds) {
    if (!queue_.empty() || seconds <= 0) return;
    if (auto key = source_.NextKey(screen_, std::chrono::milliseconds(seconds * 1000))) queue_.push_back(*key);
}

std::string Keyboard::ReadLine(std::string_view prompt, Ask ask) {
    screen_.Put(prompt);
    if (ask == Ask::WithQuestionMark) screen_.Put("? ");
    std::string line;
    // Keys refused for a full line beep once a burst (a paste, a held key): those that arrive together or less than
    // kBurstGap apart, with no key taken between them.
    bool refusing = false;
    KeySource::Arrival lastRefused{};
    for (;;) {
        Key key = WaitKey();
        if (!key.HasCharacter()) continue;  // cursor and function keys do not edit the line
        const auto c = static_cast<unsigned char>(key.character);
        if (c == kEnter) {
            screen_.LineEnd();
            return line;
        }
        if (c == kBackspace) {
            if (!line.empty()) {
                line.pop_back();
                screen_.EraseBack();
                refusing = false;
            }
            continue;
        }
        // Printable characters and Escape; other control characters are ignored.
        if (c < 32 && c != kEscape) continue;
        if (line.size() >= kMaxLine) {
            const KeySource::Arrival at = source_.LastArrival();
            if (!refusing || at - lastRefused >= kBurstGap) screen_.Beep();
            refusing = true;
            lastRefused = at;
            continue;
        }
        refusing = false;
        line += static_cast<char>(c);
        screen_.Put(std::string_view(reinterpret_cast<const char*>(&c), 1));
    }
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One decimal number: optional sign, digits, optional point and fraction, optional exponent.
bool ParseNumber(std::string_view text, double& value) {
    text = Trim(text);
    if (text.empty()) {
        value = 0;
        return true;
    }
    size_t i = 0;
    auto digitsAt = [&](size_t from) {
        size_t j = from;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        return j - from;
    };
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t intDigits = digitsAt(i);
    i += intDigits;
    size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fracDigits = digitsAt(i);
        i += fracDigits;
    }
    if (intDigits + fracDigits == 0) return false;
    std::string number(text.substr(0, i));
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = digitsAt(j);
        if (expDigits == 0) return false;
        number += 'e';
        number += text.substr(i + 1, j + expDigits - i - 1);
        i = j + expDigits;
    }
    if (i != text.size()) return false;
    errno = 0;
    value = std::strtod(number.c_str(), nullptr);
    return true;
}

}  // namespace

std::string Keyboard::EnterText(std::string_view prompt, Ask ask) {
    for (;;) {
        std::string line = ReadLine(prompt, ask);
        std::string_view text = Trim(line);
        if (!text.empty() && text.front() == '"') {
            size_t close = text.find('"', 1);
            if (close == std::string_view::npos) return std::string(text.substr(1));
            if (Trim(text.substr(close + 1)).empty()) return std::string(text.substr(1, close - 1));
        } else if (text.find(',') == std::string_view::npos) {
            return std::string(text);
        }
        screen_.Line("Redo from start");
    }
}

template <typename T>
T Keyboard::EnterNumber(std::string_view prompt, Ask ask) {
    for (;;) {
        std::string line = ReadLine(prompt, ask);
        double value = 0;
        if (ParseNumber(line, value)) {
            if constexpr (std::is_same_v<T, int16_t>) {
                if (const std::optional<int16_t> whole = WholeNumber(value)) return *whole;
            } else if constexpr (std::is_same_v<T, float>) {
                if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max())
                    return static_cast<float>(value);
            } else {
                if (std::isfinite(value)) return value;
            }
            screen_.Line("Overflow");
        }
        screen_.Line("Redo from start");
    }
}

int16_t Keyboard::EnterWhole(std::string_view prompt, Ask ask) { return EnterNumber<int16_t>(prompt, ask); }
float Keyboard::EnterSingle(std::string_view prompt, Ask ask) { return EnterNumber<float>(prompt, ask); }
double Keyboard::EnterDouble(std::string_view prompt, Ask ask) { return EnterNumber<double>(prompt, ask); }

}  // namespace nimbrel::console
