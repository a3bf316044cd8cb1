#pragma once
// Text from outside the program (a file name, a command-line argument) made safe to show on a terminal.
#include <string>
#include <string_view>

namespace nimbrel::console {

// `text` with its well-formed UTF-8 kept, and control bytes (C0, DEL, C1) and bytes that are not UTF-8 shown as \xNN.
std::string Printable(std::string_view text);

}  // namespace nimbrel::console
