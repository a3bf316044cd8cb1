#pragma once
// How the fact-file viewer pages a file's lines, without a console: the first page holds 12 lines and every later
// one 13, because the line that opens a later page comes after its key-wait; a topic shown on a screen of its own
// (the humidity map) is one page, however long.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace nimbrel::reference {

inline constexpr size_t kFirstPageLines = 12;
inline constexpr size_t kPageLines = 13;

// The pages of `lines`, in order; none for a file without lines.
std::vector<std::span<const std::string>> FactPages(std::span<const std::string> lines, bool oneScreen);

}  // namespace nimbrel::reference
