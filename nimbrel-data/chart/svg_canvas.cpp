#include "nimbrel-data/chart/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "nimbrel-data/chart/text_metrics.h"

namespace nimbrel::chart {
namespace {

// The font the texts are measured in first, then those nearest it in width. Kerning is off and blanks are kept, as
// the layout measured them.
constexpr std::string_view kFonts = "'DejaVu Sans', 'Bitstream Vera Sans', Verdana, sans-serif";

// A coordinate or a length to a hundredth of a pixel, without trailing zeros, the same in every locale.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0;
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    std::string_view number(text, static_cast<size_t>(end - text));
    if (error != std::errc()) number = "0";
    while (number.back() == '0') number.remove_suffix(1);
    if (number.back() == '.') number.remove_suffix(1);
    if (number == "-0") number = "0";
    out += number;
}

std::string Number(double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

// ` name="value"`.
void AppendAttribute(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value);
    out += '"';
}

std::string Hex(const Rgb& colour) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    for (double c : {colour.r, colour.g, colour.b}) {
        const int byte = static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// Text as the content of an element; a control character, which XML cannot hold, is left out.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, std::string_view title) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
    AppendAttribute(out_, "width", width);
    AppendAttribute(out_, "height", height);
    out_ += " viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\" font-family=\"" +
            std::string(kFonts) + "\" style=\"font-kerning:none\" xml:space=\"preserve\">\n<title>" + Escaped(title) + "</title>\n";
}

void SvgCanvas::Write(const Element& element, std::string_view style) {
    out_ += '<';
    out_ += element.name;
    out_ += style;
    out_ += element.attributes;
    if (element.content.empty()) {
        out_ += "/>\n";
        return;
    }
    out_ += '>';
    out_ += element.content;
    out_ += "</";
    out_ += element.name;
    out_ += ">\n";
}

void SvgCanvas::EndRun() {
    if (run_ == 1) Write(first_, style_);
    if (run_ > 1) out_ += "</g>\n";
    run_ = 0;
}

void SvgCanvas::Add(const std::string& style, const Element& element) {
    if (run_ > 0 && style == style_) {
        if (run_ == 1) {
            out_ += "<g" + style_ + ">\n";
            Write(first_, "");
        }
        Write(element, "");
        ++run_;
        return;
    }
    EndRun();
    style_ = style;
    first_ = element;
    run_ = 1;
}

void SvgCanvas::Paint(const Rgb& colour) {
    Add(" fill=\"" + Hex(colour) + "\"", {"rect", " width=\"100%\" height=\"100%\"", ""});
}

void SvgCanvas::Colour(const Rgb& colour) { colour_ = Hex(colour); }

void SvgCanvas::MoveTo(double x, double y) {
    path_ += 'M';
    AppendNumber(path_, x);
    path_ += ' ';
    AppendNumber(path_, y);
    ++shapes_;
    lastCircle_ = false;
}

void SvgCanvas::LineTo(double x, double y) {
    if (shapes_ == 0 || lastCircle_) return MoveTo(x, y);  // as cairo begins a line where there is no point
    path_ += 'L';
    AppendNumber(path_, x);
    path_ += ' ';
    AppendNumber(path_, y);
}

void SvgCanvas::Rectangle(double x, double y, double width, double height) {
    MoveTo(x, y);
    path_ += 'h';
    AppendNumber(path_, width);
    path_ += 'v';
    AppendNumber(path_, height);
    path_ += 'h';
    AppendNumber(path_, -width);
    path_ += 'Z';
}

void SvgCanvas::Circle(double x, double y, double radius) {
    // Two half circles: an arc cannot end where it starts.
    const std::string r = Number(radius) + " " + Number(radius) + " 0 1 0 ";
    MoveTo(x + radius, y);
    path_ += 'A' + r + Number(x - radius) + " " + Number(y);
    path_ += 'A' + r + Number(x + radius) + " " + Number(y) + 'Z';
    circle_[0] = x;
    circle_[1] = y;
    circle_[2] = radius;
    lastCircle_ = true;
}

void SvgCanvas::Draw(bool filled) {
    if (shapes_ > 0) {
        std::string style;
        if (filled) {
            style = " fill=\"" + colour_ + "\"";
        } else {
            style = " fill=\"none\" stroke=\"" + colour_ + "\"";
            AppendAttribute(style, "stroke-width", lineWidth_);
            if (!dashes_.empty()) {
                style += " stroke-dasharray=\"";
                for (size_t i = 0; i < dashes_.size(); ++i) {
                    if (i > 0) style += ' ';
                    AppendNumber(style, dashes_[i]);
                }
                style += '"';
            }
            if (cap_ == Cap::Round) style += " stroke-linecap=\"round\"";
            if (join_ == Join::Round) style += " stroke-linejoin=\"round\"";
        }
        Element element;
        if (shapes_ == 1 && lastCircle_) {
            element.name = "circle";
            AppendAttribute(element.attributes, "cx", circle_[0]);
            AppendAttribute(element.attributes, "cy", circle_[1]);
            AppendAttribute(element.attributes, "r", circle_[2]);
        } else {
            element.name = "path";
            element.attributes = " d=\"" + path_ + "\"";
        }
        Add(style, element);
    }
    path_.clear();
    shapes_ = 0;
    lastCircle_ = false;
}

void SvgCanvas::Stroke() { Draw(false); }

void SvgCanvas::Fill() { Draw(true); }

void SvgCanvas::Font(double size, bool bold) {
    fontSize_ = size;
    bold_ = bold;
}

double SvgCanvas::TextWidth(std::string_view utf8) { return TextAdvance(utf8, fontSize_, bold_); }

void SvgCanvas::Text(std::string_view utf8, double x, double y, Align align, bool upward) {
    std::string style = " fill=\"" + colour_ + "\"";
    AppendAttribute(style, "font-size", fontSize_);
    if (bold_) style += " font-weight=\"bold\"";
    if (align != Align::Left) style += align == Align::Centre ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
    Element element{"text", "", Escaped(utf8)};
    AppendAttribute(element.attributes, "x", x);
    AppendAttribute(element.attributes, "y", y);
    if (upward) element.attributes += " transform=\"rotate(-90 " + Number(x) + " " + Number(y) + ")\"";
    Add(style, element);
}

std::string SvgCanvas::Document() && {
    EndRun();
    out_ += "</svg>\n";
    return std::move(out_);
}

}  // namespace nimbrel::chart
