#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "reference/reference.h"

#include "kit/colours.h"

namespace nimbrel::reference {

namespace {

// Each paragraph takes six rows. Every row but the last is padded with blanks to column 80, so the text runs on
// into the next row and every row break falls between two words.
constexpr std::string_view kWhatItCanDo[] = {
    "    Nimbrel is a good weather program of the amateur grade, and it is honest",
    "about it. The weather is every bit as complex as the common cold, so no program",
    "of this kind can come close to the accuracy of a trained meteorologist. Its",
    "forecasts rest on well-known principles of weather and hold good for places",
    "north of the equator. Algorithms added in recent versions have made its",
    "predictions more accurate than before.",
};

constexpr std::string_view kWhyAPsychrometer[] = {
    "    Two functions of the program, \"Height to the Clouds\" and \"Relative",
    "Humidity\", need a reading from a psychrometer. This simple instrument gives the",
    "relation between the temperature of the air (the dry bulb) and the temperature",
    "of a bulb cooled by evaporation (the wet bulb). If you do not have one, you can",
    "build a simple home version yourself by following the instructions in the",
    "E)quipment area of the main menu.",
};

constexpr bool FitsRows(std::span<const std::string_view> rows) {
    return std::ranges::all_of(rows, [](std::string_view row) { return row.size() <= console::Screen::kCols; });
}
static_assert(FitsRows(kWhatItCanDo) && FitsRows(kWhyAPsychrometer));

void WriteParagraph(console::Screen& s, std::span<const std::string_view> rows) {
    std::string text;
    for (std::string_view row : rows.first(rows.size() - 1)) {
        text += row;
        text.resize(text.size() + console::Screen::kCols - row.size(), ' ');
    }
    text += rows.back();
    s.Line(text);
}

}  // namespace

void DrawStartupText(console::Screen& s) {
    s.LineEnd();                      // ends the TitleBox's last row
    s.LineEnd();                      // row 7 stays empty
    WriteParagraph(s, kWhatItCanDo);  // rows 8 to 13
    s.LineEnd();
    WriteParagraph(s, kWhyAPsychrometer);  // rows 15 to 20
    s.Color(kit::kPrompt);
    s.LineEnd();
}

void StartupPage(console::Console& con) {
    console::Screen& s = con.screen;
    DrawStartupText(s);
    con.keyboard.Pause(3);
    s.Line("   more...");
    s.Color(kit::kText);
    con.keyboard.WaitKey();
}

}  // namespace nimbrel::reference
