#pragma once
// The one stylesheet of the site (style.css): readable from a 320-pixel phone to a wall screen, in the light or the
// dark scheme the reader's system prefers, and printed without the navigation, a month to one or two pages.
#include <string_view>

namespace nimbrel::companion::site {

std::string_view Stylesheet();

}  // namespace nimbrel::companion::site
