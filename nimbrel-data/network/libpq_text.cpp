#include "nimbrel-data/network/libpq_text.h"


namespace nimbrel::companion::network {

std::string OneLine(std::string_view message) {
    std::string line;
    bool blank = false;
    for (char c : message) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            blank = !line.empty();
            continue;
        }
        if (blank) line += ' ';
        blank = false;
        line += c;
    }
    return line;
}

}  // namespace nimbrel::companion::network
