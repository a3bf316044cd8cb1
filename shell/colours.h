#pragma once
// The colours of the program's screens by their role, named once. From the TitleBox on, the background is light grey
// and the border dark grey for the whole run.
#include "shell/console/colour.h"

namespace nimbrel::shell {

inline constexpr Colour kText = Colour::Blue;             // ordinary text, which ClearWorkArea restores
inline constexpr Colour kPrompt = Colour::Black;          // prompts, menu lines and the press-a-key lines
inline constexpr Colour kRefusal = Colour::Red;           // the invalid-choice hint and refusals
inline constexpr Colour kResult = Colour::LightBlue;      // results and the headings of what they belong to
inline constexpr Colour kTitle = Colour::Brown;           // the TitleBox's title and maker's line
inline constexpr Colour kBackground = Colour::LightGrey;  // the WorkArea's and the TitleBox's
inline constexpr Colour kBorder = Colour::DarkGrey;

}  // namespace nimbrel::shell
