#include <string>
#include <string_view>

#include "kit/colours.h"
#include "reference/reference.h"
#include "reference/text_pages.h"

namespace nimbrel::reference {

namespace {

using console::Colour;

// CP437 line-drawing bytes: a horizontal and a vertical stroke. The dash is a char because Times
// repeats it; the side is a string because Stroke writes it as it is.
constexpr char kDash = '\xC4';
constexpr std::string_view kSide = "\xB3";

constexpr std::string_view kHeading = "                     What is a Sling Psychrometer?";
// The labels end in columns 15, 27, 39, 51 and 63, so ten degrees take 12 columns. DrawThermometer
// depends on this: mercury up to column 39 ends under the 40, and the tube ends with the 60 in
// column 63.
constexpr std::string_view kScale = "             20          30          40          50          60";

constexpr std::string_view kPsychrometerText[] = {
    "  A sling psychrometer is two thermometers mounted side by side in one frame.",
    "  The lower one is an ordinary thermometer, the dry bulb. The upper one, the",
    "  wet bulb, has a small sleeve of muslin over its bulb. To take a reading,",
    "  dampen the muslin, swing the instrument around in a circle for about 60",
    "  seconds, then read both thermometers at once and compare them. The wet bulb",
    "  always reads lower than the dry bulb, or the same, but never higher.",
};

// Seventeen strings without an empty one in front: PageBreak has already left row 1 blank, so this
// text takes rows 2 to 18 and the next prompt row 20.
constexpr std::string_view kWetBulbText[] = {
    "  The wet bulb is cooled by water evaporating from the muslin, and that extra",
    "  cooling is why the two readings can never be the other way round. When both",
    "  thermometers read the same, the air cannot take up any more water: the",
    "  relative humidity is 100 percent. With a chart, or with this program, the two",
    "  readings give the relative humidity, the height of the clouds and more. A",
    "  home instrument is easy to make from two good thermometers, a little muslin",
    "  and a piece of wood.",
    "",
    "  NOTE # 1: Use only demineralized (distilled) water on the muslin; tap water",
    "            leaves minerals behind and the readings become inaccurate.",
    "  NOTE # 2: Before you take a reading, leave the instrument and its water",
    "            outside, in the shade and out of the sun, for at least four hours,",
    "            so that both are at the temperature of the air you want to measure.",
    "  NOTE # 3: The results are accurate only above freezing; below 32 F (0 C) the",
    "            water on the muslin turns to ice.",
    "  NOTE # 4: The cloth on the wet bulb must be fully open around the base of the",
    "            bulb, so that the water can evaporate freely from every side.",
};

constexpr std::string_view kBarometerText[] = {
    "  The barometer is one instrument you will need and cannot make yourself, but a",
    "good one is not expensive. What matters most is not the reading itself but its",
    "trend: whether the pressure is rising, steady or falling. Low pressure favours",
    "clouds and rain, and a falling barometer together with rising humidity may mean",
    "that a storm is on its way. A barometer makes a fine gift, so you might ask for",
    "one on your next birthday.",
    "",
    "  The anemometer measures the speed of the wind, and most models also show its",
    "direction. Some record the fastest and the slowest wind speeds of the day.",
    "Knowing the wind helps the forecast a great deal: in much of the country winds",
    "from the west often bring more precipitation than winds from the north. A",
    "falling barometer, rising humidity and a west wind that keeps getting stronger",
    "together point to wet weather ahead. An anemometer costs more than the other",
    "instruments described here, but it is well worth the money. Look for",
    "advertisements in scientific and hobby magazines, or ask at a shop that sells",
    "weather instruments.",
};

constexpr std::string_view kRainGaugeText[] = {
    "  A simple rain gauge tells you how much rain has fallen. Gauges are cheap and",
    "easy to find at plant nurseries and home improvement stores. The best kind has",
    "a catch container that is wide at the top and narrow at the bottom: the",
    "narrower the bottom, the easier it is to read small amounts accurately. Place",
    "the gauge in the open, well away from trees, buildings and fences, which can",
    "shelter it from the rain or drip extra water into it. For snow, bring the gauge",
    "indoors, let the snow melt and read the water it made. Empty the gauge after",
    "every reading, so that the next reading starts from zero, and check now and",
    "then that nothing has fallen in and blocked the narrow end.",
    "",
    "  Recording rain gauges are a step up. The weight of the collected water moves",
    "a pen over a sheet of graph paper, which gives a week of rainfall on one graph.",
    "Such a gauge lets you see not only how much rain fell but also when it fell and",
    "how hard it came down. They are expensive, however, and must be emptied every",
    "day to stay accurate, because the weighing bucket holds only so much water.",
};

constexpr std::string_view kThermometerText[] = {
    "  A pair of high and low thermometers, or one that records both, completes the",
    "set. Note the highest and lowest temperatures every day and record them in the",
    "weather log of this program.",
};

// Blanks up to `col`, then `text` in `colour`.
void Stroke(console::Screen& s, int col, Colour colour, std::string_view text) {
    s.Tab(col);
    s.Color(colour);
    s.Put(text);
}

// The count must not be negative: the cast would turn it into a huge size, and the string
// constructor would throw. Zero gives an empty string.
std::string Times(int count, char c) { return std::string(static_cast<size_t>(count), c); }

// One row of the frame holding a thermometer: its bulb in columns 6 and 7, the mercury up to column `top`, the
// empty tube on to column 63.
void DrawThermometer(console::Screen& s, std::string_view bulb, int top) {
    Stroke(s, 3, Colour::Blue, kSide);
    Stroke(s, 6, Colour::Red, bulb);
    Stroke(s, 8, Colour::Red, Times(top - 7, kDash));
    Stroke(s, top + 1, Colour::Black, Times(63 - top, kDash));
    Stroke(s, 66, Colour::Blue, kSide);
    s.LineEnd();
}

// Rows 5 to 13: the frame with the two thermometers, bulbs at the left, the scale above and below, the chain
// leaving the lower right corner. The upper (wet) bulb reads 40, the lower (dry) one a little more.
void DrawPsychrometer(console::Screen& s) {
    s.Color(Colour::Black);
    s.Line(kScale);
    // Row 6: the top of the frame has no corner at the left.
    Stroke(s, 4, Colour::Blue, Times(62, kDash));
    Stroke(s, 66, Colour::Blue, "\xBF");
    s.LineEnd();
    // Rows 7 to 9: the wet bulb, shaded lightly, reading 40; the dry bulb, shaded darkly, a little more.
    DrawThermometer(s, "\xB0\xB0", 39);
    Stroke(s, 3, Colour::Blue, kSide);
    Stroke(s, 66, Colour::Blue, kSide);
    s.LineEnd();
    DrawThermometer(s, "\xB2\xB2", 42);
    // Row 10: the bottom of the frame and the start of the chain.
    Stroke(s, 3, Colour::Blue, "\xC0" + Times(62, kDash) + "\\");
    s.LineEnd();
    // Rows 11 to 13: the lower scale and the chain.
    Stroke(s, 1, Colour::Black, kScale);
    Stroke(s, 67, Colour::Black, "\\");
    s.LineEnd();
    Stroke(s, 68, Colour::Blue, "\\");
    Stroke(s, 70, Colour::Blue, "chain");
    s.LineEnd();
    Stroke(s, 69, Colour::Blue, Times(7, '~'));
    s.LineEnd();
}

void PageBreak(console::Console& con) {
    con.screen.Color(Colour::Black);
    con.screen.Line();
    con.screen.Line("  Hit any key for more...");
    con.keyboard.WaitKey();
    con.screen.Clear();
    con.screen.Line();
    con.screen.Color(kit::kText);
}

}  // namespace

void EquipmentPages(console::Console& con) {
    console::Screen& s = con.screen;
    s.Color(Colour::Black);
    s.Line();
    s.Line(kHeading);
    s.Line();
    s.Line();
    DrawPsychrometer(s);
    s.Line();
    s.Color(kit::kText);
    WriteLines(s, kPsychrometerText);  // rows 15 to 20
    PageBreak(con);
    WriteLines(s, kWetBulbText);
    PageBreak(con);
    WriteLines(s, kBarometerText);
    PageBreak(con);
    WriteLines(s, kRainGaugeText);
    PageBreak(con);
    WriteLines(s, kThermometerText);
    s.Color(Colour::Black);
    s.Line();
    s.Line(" Press any key for menu... ");
    s.Color(kit::kText);
    con.keyboard.WaitKey();
}

}  // namespace nimbrel::reference
