#include "console/number_format.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace nimbrel::console {

namespace {

// Shortest decimal form with at most `digits` significant digits, no zero before the point.
std::string Shortest(double value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, std::fabs(value));
    std::string text = buf;
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text == "0" || text == "-0") return "0";
    return text;
}

std::string Signed(double value, const std::string& magnitude) {
    std::string out = (value < 0 && magnitude != "0") ? "-" : " ";
    out += magnitude;
    out += ' ';
    return out;
}

// The value's decimal digits, as held in its precision, rounded half up at `decimals` places.
// Returns the digits before the point and those after it.
std::pair<std::string, std::string> RoundDecimal(double magnitude, int significant, int decimals) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    // buf: d.ddddde[+-]xx
    std::string text = buf;
    size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    // digits[k] has the place value 10^(exponent - k). Keep places down to 10^-decimals.
    int keep = exponent + 1 + decimals;  // number of digits kept
    if (keep < 0) return {"", std::string(decimals, '0')};
    if (static_cast<int>(digits.size()) > keep) {
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[i] == '9') {
                    digits[i] = '0';
                } else {
                    ++digits[i];
                    break;
                }
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    } else {
        digits.append(keep - digits.size(), '0');
    }
    int intCount = exponent + 1;  // digits before the point
    std::string intPart, fracPart;
    if (intCount <= 0) {
        fracPart = std::string(-intCount, '0') + digits;
    } else {
        intPart = digits.substr(0, intCount);
        fracPart = digits.substr(intCount);
    }
    fracPart.resize(decimals, '0');
    while (intPart.size() > 1 && intPart[0] == '0') intPart.erase(0, 1);
    if (intPart == "0") intPart.clear();
    return {intPart, fracPart};
}

}  // namespace

std::string PlainNumber(long value) {
    // The magnitude in unsigned arithmetic, where the most negative value has one too.
    const auto bits = static_cast<unsigned long>(value);
    const std::string digits = std::to_string(value < 0 ? 0UL - bits : bits);
    return (value < 0 ? "-" : " ") + digits + " ";
}

std::string PlainNumber(float value) { return Signed(value, Shortest(value, 7)); }

std::string PlainNumber(double value) { return Signed(value, Shortest(value, 16)); }

std::string TemplateNumber(std::string_view tpl, double value, int significant) {
    size_t first = tpl.find_first_of("#.");
    if (first == std::string_view::npos) return std::string(tpl);
    size_t last = first;
    while (last < tpl.size() && (tpl[last] == '#' || tpl[last] == '.')) ++last;
    if (!std::isfinite(value)) {
        // Not a number at all (a damaged record, say): the digit field shows what it is.
        const char* word = std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf";
        return std::string(tpl.substr(0, first)) + "%" + word + std::string(tpl.substr(last));
    }
    std::string_view field = tpl.substr(first, last - first);
    size_t point = field.find('.');
    int intPositions = static_cast<int>(point == std::string_view::npos ? field.size() : point);
    int decimals = point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);

    auto [intPart, fracPart] = RoundDecimal(std::fabs(value), significant, decimals);
    bool zero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    bool negative = value < 0 && !zero;
    // A zero before the point when there is room for it.
    if (intPart.empty() && intPositions > (negative ? 1 : 0)) intPart.push_back('0');
    std::string number = negative ? "-" : "";
    number += intPart;
    std::string out;
    if (static_cast<int>(number.size()) > intPositions) {
        out = "%" + number;
    } else {
        out = std::string(intPositions - number.size(), ' ') + number;
    }
    if (point != std::string_view::npos) out += "." + fracPart;
    return std::string(tpl.substr(0, first)) + out + std::string(tpl.substr(last));
}

double RoundHalfEven(double value) {
    // nearbyint follows the rounding mode, which is to-nearest-even unless someone changed it.
    int mode = std::fegetround();
    if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(value);
    if (mode != FE_TONEAREST) std::fesetround(mode);
    return r;
}

std::optional<int16_t> WholeNumber(double value) {
    const double whole = RoundHalfEven(value);
    if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(whole);
}

double WholePart(double value) { return std::floor(value); }

}  // namespace nimbrel::console
