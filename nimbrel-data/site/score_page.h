#pragma once
// The score page (score.html), written when the folder keeps a forecast journal: the scorecard of the program's
// rules (the figures of `score`) and the forecasters side by side on the same forecasts (those of `score
// --compare`), with the forecaster of the highest Heidke skill score on this log.
#include <string>

#include "forecast/rules/zambretti.h"
#include "nimbrel-data/forecast/scorecard.h"
#include "nimbrel-data/forecast/side_by_side.h"
#include "nimbrel-data/site/site_frame.h"

namespace nimbrel::companion::site {

std::string ScorePageHtml(const SiteFrame& frame, const std::string& journal, const Scorecard& card,
                          const Comparison& comparison, forecast::Hemisphere hemisphere);

}  // namespace nimbrel::companion::site
