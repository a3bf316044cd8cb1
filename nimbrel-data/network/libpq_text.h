#pragma once
// libpq's messages as one line: its several lines ("connection to server ... failed: ...\n\tIs the server
// running ...?\n") joined with blanks (Complain makes it safe to show).
#include <string>
#include <string_view>

namespace nimbrel::companion::network {

std::string OneLine(std::string_view message);

}  // namespace nimbrel::companion::network
