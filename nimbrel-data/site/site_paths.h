#pragma once
// Where each file of the site lies, named from the site's folder with '/' between folders, and the links between
// them, which are always relative, so that the site can be moved, copied or served from any folder.
//
//     index.html  climate.html  records.html  score.html  style.css
//     1992/index.html  1992/year.svg  1992/01.html  1992/01.svg ...
#include <string>
#include <string_view>

namespace nimbrel::companion::site {

inline constexpr std::string_view kIndexPage = "index.html";
inline constexpr std::string_view kClimatePage = "climate.html";
inline constexpr std::string_view kRecordsPage = "records.html";
inline constexpr std::string_view kScorePage = "score.html";
inline constexpr std::string_view kStylesheet = "style.css";

// The folder of a year: its number with at least four digits ("1992", "0850"; "-0005" for 5 BC).
std::string YearFolder(int year);
std::string YearPage(int year);                // "1992/index.html"
std::string YearChart(int year);               // "1992/year.svg"
std::string MonthPage(int year, int month);    // "1992/01.html"
std::string MonthChart(int year, int month);   // "1992/01.svg"

// The href that leads from the page at `from` to the file at `to`: "01.svg", "../1993/02.html", "../style.css".
std::string RelativeLink(std::string_view from, std::string_view to);

}  // namespace nimbrel::companion::site
