#pragma once
// The climate pages: climate.html, the observer's own normals of each calendar month and of the year (the figures
// of `normals`), and records.html, the log's records all-time and of each calendar month (those of `records`).
#include <array>
#include <string>

#include "nimbrel-data/climate/normals.h"
#include "nimbrel-data/climate/records.h"
#include "nimbrel-data/site/site_frame.h"

namespace nimbrel::companion::site {

std::string ClimatePageHtml(const SiteFrame& frame, const climate::Normals& normals);

std::string RecordsPageHtml(const SiteFrame& frame, const climate::Records& all,
                            const std::array<climate::Records, 12>& byCalendarMonth);

}  // namespace nimbrel::companion::site
