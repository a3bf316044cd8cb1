#include "nimbrel-data/charting/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <string>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/print_job.h"

namespace nimbrel::companion {

namespace {

// The value of `key` (compared in any letter case) among the words "KEY=VALUE" of `options`, its quotes dropped.
std::optional<std::string> OptionValue(std::string_view options, std::string_view key) {
    size_t at = 0;
    while (at < options.size()) {
        while (at < options.size() && options[at] == ' ') ++at;
        std::string word;
        char quote = 0;
        for (; at < options.size() && (quote != 0 || (options[at] != ' ' && options[at] != '\n')); ++at) {
            const char c = options[at];
            if (quote == 0 && (c == '\'' || c == '"')) quote = c;
            else if (c == quote) quote = 0;
            else word += c;
        }
        if (at < options.size()) ++at;
        const size_t equals = word.find('=');
        if (equals != std::string::npos && Upper(word.substr(0, equals)) == Upper(key)) return word.substr(equals + 1);
    }
    return std::nullopt;
}

std::optional<chart::Paper> PaperNamed(std::string value) {
    value = Upper(value.substr(0, value.find(',')));  // the first of a list of media
    if (value == "A4" || value.rfind("ISO_A4_", 0) == 0) return chart::Paper::A4;
    if (value == "LETTER" || value.rfind("NA_LETTER_", 0) == 0) return chart::Paper::Letter;
    return std::nullopt;
}

}  // namespace

std::optional<chart::Paper> PaperOfPrinterOptions(std::string_view options) {
    for (const char* key : {"PageSize", "media"})
        if (const std::optional<std::string> value = OptionValue(options, key)) return PaperNamed(*value);
    return std::nullopt;
}

std::optional<chart::Paper> PaperOfLocale() {
    const locale_t locale = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return std::nullopt;
    // glibc gives the paper's sides in millimetres as the pointer's value.
    const auto side = [locale](nl_item item) {
        return static_cast<int>(reinterpret_cast<intptr_t>(::nl_langinfo_l(item, locale)));
    };
    const int height = side(_NL_PAPER_HEIGHT), width = side(_NL_PAPER_WIDTH);
    ::freelocale(locale);
    if (width == 210 && height == 297) return chart::Paper::A4;
    if (width == 216 && height == 279) return chart::Paper::Letter;
    return std::nullopt;
}

chart::Paper ChosenPaper(std::optional<chart::Paper> given, bool printed) {
    if (given) return *given;
    if (printed)
        if (const std::optional<std::string> options = DestinationOptions())
            if (const std::optional<chart::Paper> paper = PaperOfPrinterOptions(*options)) return *paper;
    return PaperOfLocale().value_or(chart::Paper::A4);
}

std::vector<std::string> PrintOptions(chart::Paper paper) {
    return {paper == chart::Paper::Letter ? "media=Letter" : "media=A4", "fit-to-page"};
}

}  // namespace nimbrel::companion
