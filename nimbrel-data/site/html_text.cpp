#include "nimbrel-data/site/html_text.h"

#include <algorithm>

#include "nimbrel-data/chart/display_text.h"

namespace nimbrel::companion::site {

std::string HtmlText(std::string_view text) {
    // Most of a page is numbers: plain ASCII needs no more than its references.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    const std::string shown = plain ? std::string(text) : chart::Utf8(chart::DisplayText(text));
    std::string out;
    out.reserve(shown.size());
    for (char c : shown) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace nimbrel::companion::site
