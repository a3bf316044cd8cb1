#pragma once
// Writing the fixed text pages: each line is written at the cursor and followed by a line end.
#include <span>
#include <string_view>

#include "console/screen.h"

namespace nimbrel::reference {

inline void WriteLines(console::Screen& s, std::span<const std::string_view> lines) {
    for (std::string_view line : lines) s.Line(line);
}

}  // namespace nimbrel::reference
