#pragma once
// The paper a chart's PDF is laid out on and printed on when --paper does not say: for --print the destination's
// (what `lpoptions` says of it), else the locale's (LC_PAPER), else A4; for a PDF file alone the locale's, else A4.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/chart/file_chart.h"

namespace nimbrel::companion {

// The paper of a destination's options as lpoptions writes them: PageSize (A4, Letter), else media
// (iso_a4_210x297mm, na_letter_8.5x11in, A4, Letter), in any letter case, a value in quotes or not. Nothing for
// another paper, or none named.
std::optional<chart::Paper> PaperOfPrinterOptions(std::string_view options);

// The paper of the locale that LC_ALL, LC_PAPER and LANG choose for LC_PAPER: A4 for 210 x 297 mm, Letter for
// 216 x 279 mm. Nothing when that locale is not installed, or has another paper.
std::optional<chart::Paper> PaperOfLocale();

// The paper of a chart: `given` when given; otherwise, when it is printed, the destination's; else the locale's;
// else A4. The destination's is asked for (lpoptions run) only when it is printed and no paper is given.
chart::Paper ChosenPaper(std::optional<chart::Paper> given, bool printed);

// The options lp is given for a chart on `paper`: the paper, and fit-to-page, so that nothing of it is cropped.
std::vector<std::string> PrintOptions(chart::Paper paper);

}  // namespace nimbrel::companion
