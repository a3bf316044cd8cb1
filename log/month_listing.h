#pragma once
// The stored-months listing from the LogMenu's F key: the entries of the working directory that are month files
// (ListedAsMonth), in cells of 18 columns, and the free space. Opens and changes nothing.
// The ListingTrap is in force throughout; a directory without a month brings "No months entered yet.".
#include <string>
#include <string_view>

#include "console/console.h"

namespace nimbrel::weatherlog {

// True when `name` is a valid 8.3 name (a name part of 1 to 8 characters, at most one period, an extension of
// up to 3) that matches `pattern` without regard to case: "?" any one character, padding blank included, "*"
// the rest of its part.
bool MatchesPattern(std::string_view pattern, std::string_view name);

// True when the listing shows `name`: an 8.3 name matching "nim?????.*" whose fifth character is a digit. So
// months of both namings and of any century are listed (NIM-1992.JAN, NIM 1991.DEC, NIM-2026.DEC, NIM-92JA.N),
// but not NOYEAR files nor the current naming's negative years (NIM--992.JAN).
bool ListedAsMonth(std::string_view name);

// The 18-column cell of an entry: name part to 8, period and extension to 4, then "<DIR> " or six blanks.
std::string ListingCell(std::string_view name, bool directory);

void StoredMonthsListing(console::Console& con);

}  // namespace nimbrel::weatherlog
