// The number formats against exact integer arithmetic. Input: a selector byte, eight bytes of a value, then
// (for an arbitrary template) the template's bytes.
// The plain format of a whole number is its sign position and decimal digits; of a real, a shortest form that
// reads back as the value. The template format of the program's templates is compared with a reference that
// rounds the value's decimal digits (as held in its precision) with 128-bit integers; any template must not crash.
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "console/number_format.h"
#include "fuzz/fuzz_support.h"

using namespace nimbrel;

namespace {

using Int128 = __int128;

std::string Digits(unsigned __int128 v) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v > 0);
    return s;
}

Int128 Pow10(int k) {
    Int128 p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

// The template format by the rules, or none where the reference cannot be exact.
std::optional<std::string> Template(std::string_view tpl, double value, int significant) {
    const size_t first = tpl.find_first_of("#.");
    if (first == std::string_view::npos) return std::string(tpl);
    size_t last = first;
    while (last < tpl.size() && (tpl[last] == '#' || tpl[last] == '.')) ++last;
    const std::string_view field = tpl.substr(first, last - first);
    if (std::count(field.begin(), field.end(), '.') > 1 || !std::isfinite(value)) return std::nullopt;
    const size_t point = field.find('.');
    const int intPositions = static_cast<int>(point == std::string_view::npos ? field.size() : point);
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);
    // The value's significant digits D and exponent E: |value| = D * 10^(E - significant + 1).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    const char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    if (exponent > 20 || exponent < -60) return std::nullopt;
    Int128 digits = 0;
    for (const char* c = buf; c < e; ++c)
        if (*c != '.') digits = digits * 10 + (*c - '0');
    // Scaled to units of the last decimal, a dropped 5 rounding the magnitude up.
    const int shift = exponent - significant + 1 + decimals;
    Int128 units;
    if (shift >= 0) {
        units = digits * Pow10(shift);
    } else if (-shift > 36) {
        units = 0;
    } else {
        const Int128 p = Pow10(-shift);
        units = digits / p + ((digits % p) * 2 >= p ? 1 : 0);
    }
    const Int128 scale = Pow10(decimals);
    const Int128 whole = units / scale, fraction = units % scale;
    const bool negative = value < 0 && units != 0;
    std::string number = negative ? "-" : "";
    if (whole > 0) number += Digits(static_cast<unsigned __int128>(whole));
    else if (intPositions > (negative ? 1 : 0)) number += "0";
    std::string out = static_cast<int>(number.size()) > intPositions
                          ? "%" + number
                          : std::string(static_cast<size_t>(intPositions) - number.size(), ' ') + number;
    if (point != std::string_view::npos) {
        const std::string f = Digits(static_cast<unsigned __int128>(fraction));
        out += "." + std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
    }
    return std::string(tpl.substr(0, first)) + out + std::string(tpl.substr(last));
}

// Every template the program writes numbers through.
constexpr std::string_view kTemplates[] = {
    "##",    "###",     "####",    "##.##",    "   ###",           " ###", "   ##.##", "   #### ", "  ### ",
    " ### ", "  ##.##", "  #### ", "     ###", "             ###", "  ###"};

void CheckPlainReal(const std::string& text, double value, bool single) {
    FUZZ_CHECK(text.size() >= 3 && text.back() == ' ' && (text[0] == ' ' || text[0] == '-'), "plain %.17g is [%s]",
               value, text.c_str());
    const std::string magnitude = text.substr(1, text.size() - 2);
    FUZZ_CHECK(magnitude.find(' ') == std::string::npos, "plain %.17g is [%s]", value, text.c_str());
    if (!std::isfinite(value) || std::fabs(value) > 1e300) return;
    FUZZ_CHECK(magnitude.rfind("0.", 0) != 0, "plain %.17g is [%s]: a zero before the point", value, text.c_str());
    if (magnitude.find('E') == std::string::npos && magnitude.find('.') != std::string::npos)
        FUZZ_CHECK(magnitude.back() != '0' && magnitude.back() != '.', "plain %.17g is [%s]: trailing zeros", value,
                   text.c_str());
    const double back = std::strtod(magnitude.c_str(), nullptr) * (text[0] == '-' ? -1 : 1);
    const double tolerance = std::fabs(value) * (single ? 1e-6 : 1e-15) * 5;
    FUZZ_CHECK(std::fabs(back - value) <= tolerance || (single && std::fabs(value) < 1e-37),
               "plain [%s] reads back as %.17g, not %.17g", text.c_str(), back, value);
    if (value < 0 && back == 0) FUZZ_CHECK(text[0] == ' ', "plain [%s] of a negative zero", text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    fuzz::Reader r{data, size};
    const uint8_t selector = r.byte();
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(r.byte()) << (8 * i);

    // Whole numbers: the sign position, the digits of the magnitude, a blank.
    const auto whole = static_cast<long>(bits);
    const unsigned long magnitude =
        whole < 0 ? 0ul - static_cast<unsigned long>(whole) : static_cast<unsigned long>(whole);
    const std::string wantWhole = (whole < 0 ? "-" : " ") + Digits(magnitude) + " ";
    const std::string gotWhole = console::PlainNumber(whole);
    FUZZ_CHECK(gotWhole == wantWhole, "PlainNumber(%ld) = [%s], not [%s]", whole, gotWhole.c_str(), wantWhole.c_str());

    double value;
    std::memcpy(&value, &bits, sizeof value);
    float single;
    const auto low = static_cast<uint32_t>(bits);
    std::memcpy(&single, &low, sizeof single);
    // Half the time a decimal value, integer / 10^k, to reach the rounding edges.
    if (selector & 0x80) {
        const int64_t m = static_cast<int64_t>(bits >> 8) % 100000000000LL;
        value = static_cast<double>(m) / std::pow(10.0, static_cast<double>((bits & 0xFF) % 12));
        single = static_cast<float>(value);
    }
    CheckPlainReal(console::PlainNumber(value), value, false);
    CheckPlainReal(console::PlainNumber(single), single, true);

    if (selector & 0x40) {
        const std::string tpl = r.rest();
        (void)console::TemplateNumber(tpl, value, 15);
        (void)console::TemplateNumber(tpl, static_cast<double>(single), 7);
    } else {
        const std::string_view tpl = kTemplates[selector % std::size(kTemplates)];
        const auto shown = static_cast<int>(tpl.size());
        if (const auto want = Template(tpl, value, 15)) {
            const std::string got = console::TemplateNumber(tpl, value, 15);
            FUZZ_CHECK(got == *want, "TemplateNumber(\"%.*s\", %.17g, 15) = [%s], not [%s]", shown, tpl.data(), value,
                       got.c_str(), want->c_str());
        }
        if (const auto want = Template(tpl, single, 7)) {
            const std::string got = console::TemplateNumber(tpl, single, 7);
            FUZZ_CHECK(got == *want, "TemplateNumber(\"%.*s\", %.9g, 7) = [%s], not [%s]", shown, tpl.data(),
                       static_cast<double>(single), got.c_str(), want->c_str());
        }
    }

    if (std::isfinite(value)) {
        const double rounded = console::RoundHalfEven(value);
        FUZZ_CHECK(std::fabs(rounded - value) <= 0.5 && rounded == std::nearbyint(rounded),
                   "RoundHalfEven(%.17g) = %.17g", value, rounded);
        if (std::fabs(rounded - value) == 0.5)
            FUZZ_CHECK(std::fmod(rounded, 2.0) == 0, "RoundHalfEven(%.17g) = %.17g, not even", value, rounded);
    }
    return 0;
}
