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
    char text[40];
    char* end = text;
    if (std::abs(value) < 1e15) {
        long long hundredths = std::llround(value * 100);
        if (hundredths < 0) {
            *end++ = '-';
            hundredths = -hundredths;
        }
        end = std::to_chars(end, text + sizeof text, hundredths / 100).ptr;
        const int fraction = static_cast<int>(hundredths % 100);
        if (fraction != 0) {
            *end++ = '.';
            *end++ = static_cast<char>('0' + fraction / 10);
            if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
        }
    } else {
        end = std::to_chars(text, text + sizeof text, std::round(value)).ptr;
    }
    out.append(text, end);
}

// ` name="value"`.
void AppendAttribute(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value);
    out += '"';
}

void AppendPoint(std::string& out, char command, double x, double y) {
    out += command;
    AppendNumber(out, x);
    out += ' ';
    AppendNumber(out, y);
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
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, std::string_view title) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
    AppendAttribute(out_, "width", width);
    AppendAttribute(out_, "height", height);
    out_ += " viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\" font-family=\"" +
            std::string(kFonts) + "\" style=\"font-kerning:none\" xml:space=\"preserve\">\n<title>";
    AppendEscaped(out_, title);
    out_ += "</title>\n";
}

void SvgCanvas::Open(std::string_view name, const std::string& style) {
    if (run_ > 0 && style == runStyle_) {
        if (run_ == 1) {  // a run after all: the style moves from its first element onto a group around the run
            out_.erase(firstStyleAt_, runStyle_.size());
            out_.insert(firstAt_, "<g" + runStyle_ + ">\n");
        }
        ++run_;
        out_ += '<';
        out_ += name;
        return;
    }
    EndRun();
    runStyle_ = style;
    run_ = 1;
    firstAt_ = out_.size();
    out_ += '<';
    out_ += name;
    firstStyleAt_ = out_.size();
    out_ += style;
}

void SvgCanvas::EndRun() {
    if (run_ > 1) out_ += "</g>\n";
    run_ = 0;
}

void SvgCanvas::Paint(const Rgb& colour) {
    style_ = " fill=\"" + Hex(colour) + "\"";
    Open("rect", style_);
    out_ += " width=\"100%\" height=\"100%\"/>\n";
}

void SvgCanvas::Colour(const Rgb& colour) { colour_ = Hex(colour); }

void SvgCanvas::AddCircleToPath() {
    if (!circle_) return;
    circle_ = false;
    // Two half circles: an arc cannot end where it starts.
    AppendPoint(path_, 'M', circleX_ + radius_, circleY_);
    for (const double x : {circleX_ - radius_, circleX_ + radius_}) {
        path_ += 'A';
        AppendNumber(path_, radius_);
        path_ += ' ';
        AppendNumber(path_, radius_);
        path_ += " 0 1 0 ";
        AppendNumber(path_, x);
        path_ += ' ';
        AppendNumber(path_, circleY_);
    }
    path_ += 'Z';
}

void SvgCanvas::MoveTo(double x, double y) {
    AddCircleToPath();
    AppendPoint(path_, 'M', x, y);
    ++shapes_;
}

void SvgCanvas::LineTo(double x, double y) {
    if (shapes_ == 0 || circle_) return MoveTo(x, y);  // as cairo begins a line where there is no point
    AppendPoint(path_, 'L', x, y);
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
    AddCircleToPath();
    circle_ = true;
    circleX_ = x;
    circleY_ = y;
    radius_ = radius;
    ++shapes_;
}

void SvgCanvas::Draw(bool filled) {
    if (shapes_ > 0) {
        style_ = filled ? " fill=\"" : " fill=\"none\" stroke=\"";
        style_ += colour_;
        style_ += '"';
        if (!filled) {
            AppendAttribute(style_, "stroke-width", lineWidth_);
            if (!dashes_.empty()) {
                style_ += " stroke-dasharray=\"";
                for (size_t i = 0; i < dashes_.size(); ++i) {
                    if (i > 0) style_ += ' ';
                    AppendNumber(style_, dashes_[i]);
                }
                style_ += '"';
            }
            if (cap_ == Cap::Round) style_ += " stroke-linecap=\"round\"";
            if (join_ == Join::Round) style_ += " stroke-linejoin=\"round\"";
        }
        if (shapes_ == 1 && circle_) {
            Open("circle", style_);
            AppendAttribute(out_, "cx", circleX_);
            AppendAttribute(out_, "cy", circleY_);
            AppendAttribute(out_, "r", radius_);
        } else {
            AddCircleToPath();
            Open("path", style_);
            out_ += " d=\"";
            out_ += path_;
            out_ += '"';
        }
        out_ += "/>\n";
    }
    path_.clear();
    shapes_ = 0;
    circle_ = false;
}

void SvgCanvas::Stroke() { Draw(false); }

void SvgCanvas::Fill() { Draw(true); }

void SvgCanvas::Font(double size, bool bold) {
    fontSize_ = size;
    bold_ = bold;
}

double SvgCanvas::TextWidth(std::string_view utf8) { return TextAdvance(utf8, fontSize_, bold_); }

void SvgCanvas::Text(std::string_view utf8, double x, double y, Align align, bool upward) {
    style_ = " fill=\"";
    style_ += colour_;
    style_ += '"';
    AppendAttribute(style_, "font-size", fontSize_);
    if (bold_) style_ += " font-weight=\"bold\"";
    if (align != Align::Left) style_ += align == Align::Centre ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
    Open("text", style_);
    AppendAttribute(out_, "x", x);
    AppendAttribute(out_, "y", y);
    if (upward) {
        out_ += " transform=\"rotate(-90 ";
        AppendNumber(out_, x);
        out_ += ' ';
        AppendNumber(out_, y);
        out_ += ")\"";
    }
    out_ += '>';
    AppendEscaped(out_, utf8);
    out_ += "</text>\n";
}

std::string SvgCanvas::Document() && {
    EndRun();
    out_ += "</svg>\n";
    return std::move(out_);
}

}  // namespace nimbrel::chart
