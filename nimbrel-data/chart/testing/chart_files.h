#pragma once
// What the tests read back from the chart's files and texts: a file's bytes, the lines of a text, the elements,
// round markers and texts of an SVG, whether xmllint takes it as well-formed XML, and the pixel size of a PNG.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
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

// An element of a chart's SVG: its name, its fill (its own, or that of the group it is in), and its text.
struct SvgElement {
    std::string name;
    std::string fill;
    std::string text;  // a <text>'s, unescaped
};

// The elements of `svg` that draw (path, circle, rect, text), in order.
inline std::vector<SvgElement> SvgElements(const std::string& svg) {
    auto attribute = [](std::string_view tag, std::string_view name) {
        const std::string key = " " + std::string(name) + "=\"";
        const size_t at = tag.find(key);
        if (at == std::string_view::npos) return std::string();
        const size_t from = at + key.size();
        return std::string(tag.substr(from, tag.find('"', from) - from));
    };
    auto unescaped = [](std::string text) {
        for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
            for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
                text.replace(at, std::string_view(entity).size(), c);
        return text;
    };
    std::vector<SvgElement> elements;
    std::vector<std::string> groups{""};  // the fills of the groups open
    for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const size_t end = svg.find('>', at);
        if (end == std::string::npos) break;
        const std::string_view tag(svg.data() + at, end - at);
        const std::string name(tag.substr(1, tag.find_first_of(" />", 1) - 1));
        if (name == "g") groups.push_back(attribute(tag, "fill").empty() ? groups.back() : attribute(tag, "fill"));
        if (name == "/g" && groups.size() > 1) groups.pop_back();
        if (name != "path" && name != "circle" && name != "rect" && name != "text") continue;
        SvgElement element{name, attribute(tag, "fill"), ""};
        if (element.fill.empty()) element.fill = groups.back();
        if (name == "text" && tag.back() != '/')
            element.text = unescaped(svg.substr(end + 1, svg.find("</text>", end) - end - 1));
        elements.push_back(element);
    }
    return elements;
}

// The round markers of a chart's SVG, counted by their fill colour.
inline std::map<std::string, int> MarkersByColour(const std::string& svg) {
    std::map<std::string, int> counts;
    for (const SvgElement& element : SvgElements(svg))
        if (element.name == "circle") ++counts[element.fill];
    return counts;
}

// The texts a chart's SVG shows, in order.
inline std::vector<std::string> SvgTexts(const std::string& svg) {
    std::vector<std::string> texts;
    for (const SvgElement& element : SvgElements(svg))
        if (element.name == "text") texts.push_back(element.text);
    return texts;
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
