#pragma once
// The program's version, set once: in the TitleBox's title and the printouts' headings, and, as a code, in the
// names of the program's own files on the documentation pages.
namespace nimbrel::values {

inline constexpr const char* kVersionText = "3.5g";
inline constexpr const char* kVersionCode = "35G";

}  // namespace nimbrel::values
