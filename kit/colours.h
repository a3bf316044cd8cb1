#pragma once
// The colours of the program's screens by their role, named once. From the TitleBox on, the background is light grey
// and the border dark grey for the whole run.
#include "console/colour.h"

namespace nimbrel::kit {

inline constexpr console::Colour kText = console::Colour::Blue;     // ordinary text, which ClearWorkArea restores
inline constexpr console::Colour kPrompt = console::Colour::Black;  // prompts, menu lines and the press-a-key lines
inline constexpr console::Colour kRefusal = console::Colour::Red;   // the invalid-choice hint and refusals
inline constexpr console::Colour kResult =
    console::Colour::LightBlue;                                    // results and the headings of what they belong to
inline constexpr console::Colour kTitle = console::Colour::Brown;  // the TitleBox's title and maker's line
inline constexpr console::Colour kBackground = console::Colour::LightGrey;  // the WorkArea's and the TitleBox's
inline constexpr console::Colour kBorder = console::Colour::DarkGrey;

}  // namespace nimbrel::kit
