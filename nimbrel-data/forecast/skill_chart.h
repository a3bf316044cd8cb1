#pragma once
// The scorecard's skill month by month, drawn in the terminal with block elements: the Heidke skill score against
// climatology as bars either side of 0 (a month worse than climatology to the left), and the hit rate of
// precipitation (POD) as bars from 0 to 1. Each month a row, its figure beside the bar ("-" without one); a score
// below -1 is drawn to -1 and marked with an arrow.
//
//   Heidke skill score against climatology by month (0: no better, 1: perfect)
//           -1       -0.5        0        0.5        1
//            ├─────────┼─────────┼─────────┼─────────┤
//   2026-03                      │████                   0.211
//   2026-04           ▐██████████│                      -0.530
#include <string>
#include <vector>

#include "nimbrel-data/forecast/scorecard.h"

namespace nimbrel::companion {

// The two charts of `months`, one line each row; with `colour`, the bars in ANSI colours (better than
// climatology green, worse red, the hit rate blue), and without it not a single escape byte.
std::string SkillChart(const std::vector<MonthScore>& months, bool colour);

}  // namespace nimbrel::companion
