#pragma once
// What the tests read back from the chart's files and texts: a file's bytes, the lines of a text, the round markers
// of an SVG, whether xmllint takes it as well-formed XML, and the pixel size of a PNG.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/testing/temp_dir.h"

namespace nimbrel::chart::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of `text`, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The round markers of an SVG made by cairo (filled paths drawn with curves; columns and swatches are straight),
// counted by their fill colour.
inline std::map<std::string, int> MarkersByColour(const std::string& svg) {
    std::map<std::string, int> counts;
    // cairo writes each shape as <path style="..." d="..."/>; a path may be far too long for std::regex.
    const std::string kPath = "<path style=\"", kFill = "fill:rgb(", kData = "\" d=\"";
    for (size_t at = svg.find(kPath); at != std::string::npos; at = svg.find(kPath, at + 1)) {
        size_t styleEnd = svg.find('"', at + kPath.size());
        size_t data = svg.find(kData, at);
        if (styleEnd == std::string::npos || data != styleEnd) continue;
        std::string style = svg.substr(at + kPath.size(), styleEnd - at - kPath.size());
        std::string d = svg.substr(data + kData.size(), svg.find('"', data + kData.size()) - data - kData.size());
        size_t fill = style.find(kFill);
        if (fill != std::string::npos && d.find('C') != std::string::npos)
            ++counts[style.substr(fill, style.find(')', fill) + 1 - fill)];
    }
    return counts;
}

inline bool XmllintInstalled() {
    static const bool installed = std::system("command -v xmllint >/dev/null 2>&1") == 0;
    return installed;
}

// xmllint's verdict on `svg`: true when it is well-formed XML.
inline bool WellFormed(const std::string& svg) {
    console::testing::TempDir dir;
    std::filesystem::path file = dir.Path() / "chart.svg";
    std::ofstream(file, std::ios::binary) << svg;
    return std::system(("xmllint --noout '" + file.string() + "'").c_str()) == 0;
}

// The width and height in a PNG's header; (0, 0) for bytes that are no PNG.
inline std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR") return {0, 0};
    auto bigEndian = [&png](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(png[i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

}  // namespace nimbrel::chart::testing
