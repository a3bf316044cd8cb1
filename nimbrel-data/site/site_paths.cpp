#include "nimbrel-data/site/site_paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace nimbrel::companion::site {

namespace {

std::string TwoDigits(int month) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", month % 100);
    return text;
}

// The folders of `path`, without its file name: "1992/01.html" is in {"1992"}.
std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

}  // namespace

std::string YearFolder(int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%04d", year < 0 ? "-" : "", std::abs(year));
    return text;
}

std::string YearPage(int year) { return YearFolder(year) + "/index.html"; }
std::string YearChart(int year) { return YearFolder(year) + "/year.svg"; }
std::string MonthPage(int year, int month) { return YearFolder(year) + "/" + TwoDigits(month) + ".html"; }
std::string MonthChart(int year, int month) { return YearFolder(year) + "/" + TwoDigits(month) + ".svg"; }

std::string RelativeLink(std::string_view from, std::string_view to) {
    // The folders both share are left out; each folder of `from` past them is one step up.
    const std::string_view fromFolder = FolderOf(from);
    size_t shared = 0;
    for (size_t i = 0; i < fromFolder.size() && i < to.size() && fromFolder[i] == to[i]; ++i)
        if (fromFolder[i] == '/') shared = i + 1;
    std::string link;
    const size_t up = static_cast<size_t>(std::count(fromFolder.begin() + shared, fromFolder.end(), '/'));
    for (size_t i = 0; i < up; ++i) link += "../";
    return link + std::string(to.substr(shared));
}

}  // namespace nimbrel::companion::site
