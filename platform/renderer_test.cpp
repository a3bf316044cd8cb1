#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <sstream>

#include "platform/testing/moved_rows.h"

namespace nimbrel::platform {
namespace {

const std::string kHide = "\x1b[?25l";
const std::string kShow = "\x1b[?25h";

// The first SGR sequence of a paint.
std::string FirstPen(const std::string& bytes) {
    std::smatch m;
    std::regex sgr("\x1b\\[([0-9;]*)m");
    std::string rest = bytes.substr(bytes.find("\x1b[2J"));
    return std::regex_search(rest, m, sgr) ? m[1].str() : "";
}

// The bytes with every CSI sequence taken out.
std::string WithoutSequences(const std::string& bytes) {
    return std::regex_replace(bytes, std::regex("\x1b\\[[0-9;?]*[A-Za-z]"), "");
}

struct Fixture : ::testing::Test {
    console::Screen screen;
    Renderer renderer{Palette::Ansi16};
    void SetUp() override {
        screen.Color(console::Colour::Blue, console::Colour::LightGrey);
        screen.Clear();
        renderer.Paint(screen);
    }
};

TEST(Renderer, PensFollowThePalette) {
    struct Case {
        int fg, bg;
        Palette palette;
        const char* pen;
    };
    const Case cases[] = {
        {0, 0, Palette::Ansi16, "0;30;40"},
        {1, 7, Palette::Ansi16, "0;34;47"},
        {4, 7, Palette::Ansi16, "0;31;47"},
        {6, 7, Palette::Ansi16, "0;33;47"},
        {3, 1, Palette::Ansi16, "0;36;44"},
        {8, 0, Palette::Ansi16, "0;90;40"},
        {9, 7, Palette::Ansi16, "0;94;47"},
        {14, 0, Palette::Ansi16, "0;93;40"},
        {15, 0, Palette::Ansi16, "0;97;40"},
        {20, 7, Palette::Ansi16, "0;31;47;5"},
        {6, 7, Palette::TrueColor, "0;38;2;170;85;0;48;2;170;170;170"},
        {9, 1, Palette::TrueColor, "0;38;2;85;85;255;48;2;0;0;170"},
    };
    for (const Case& c : cases) {
        console::Screen screen;
        screen.Color(console::Foreground::FromAttribute(c.fg), static_cast<console::Colour>(c.bg));
        screen.Clear();
        Renderer renderer(c.palette, Erase::ByWriting);
        EXPECT_EQ(FirstPen(renderer.Paint(screen)), c.pen) << c.fg << " on " << c.bg;
    }
}

TEST(Renderer, FirstPaintErasesInTheCommonestBackgroundAndDrawsTheRest) {
    console::Screen screen;
    screen.Color(console::Colour::Blue, console::Colour::LightGrey);
    screen.Clear();
    screen.At(3, 2);
    screen.Color(console::Colour::Blue, console::Colour::Red);
    screen.Put("AB");
    screen.At(1, 1);
    Renderer renderer(Palette::Ansi16);
    EXPECT_EQ(renderer.Paint(screen), kHide + "\x1b[0;34;47m\x1b[2J\x1b[3;2H\x1b[41mAB\x1b[H" + kShow);
}

TEST(Renderer, WithoutBackgroundEraseEveryCellOfTheRowsGivenIsWritten) {
    console::Screen screen;
    screen.At(25, 1);
    screen.Put("Z");
    screen.At(1, 1);
    Renderer renderer(Palette::Ansi16, Erase::ByWriting);
    std::string bytes = renderer.Paint(screen, 24);
    EXPECT_EQ(bytes.substr(0, kHide.size() + 8), kHide + "\x1b[0m\x1b[2J");
    EXPECT_EQ(bytes.substr(bytes.size() - kShow.size()), kShow);
    std::string text = WithoutSequences(bytes);
    EXPECT_EQ(text.find('Z'), std::string::npos) << "row 25 is not on a 24-row terminal";
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 24 * 80);
}

TEST_F(Fixture, NothingChangedWritesNothing) { EXPECT_EQ(renderer.Paint(screen), ""); }

TEST_F(Fixture, OneChangedCellIsOneMoveAndItsGlyph) {
    screen.At(12, 40);
    screen.Put("X");
    EXPECT_EQ(renderer.Paint(screen), kHide + "\x1b[12;40HX" + kShow);
    screen.At(12, 40);
    screen.Color(console::Colour::Red);
    screen.Put("\xdb");
    std::string bytes = renderer.Paint(screen);
    EXPECT_EQ(bytes, kHide + "\x1b[D\x1b[31m█" + kShow);
    EXPECT_LT(bytes.size(), 40u);
}

TEST_F(Fixture, CursorOnlyMovesWhenOnlyTheCursorMoved) {
    screen.At(5, 1);
    EXPECT_EQ(renderer.Paint(screen), "\x1b[5H");
    screen.At(5, 9);
    EXPECT_EQ(renderer.Paint(screen), "\x1b[8C");
    screen.At(6, 1);
    EXPECT_EQ(renderer.Paint(screen), "\r\n");
}

TEST_F(Fixture, ShortGapsAreWrittenOverRatherThanSkipped) {
    screen.At(3, 1);
    screen.Put("ab");
    screen.At(3, 5);
    screen.Put("c");
    screen.At(3, 20);
    screen.Put("d");
    screen.At(1, 1);
    EXPECT_EQ(renderer.Paint(screen), kHide + "\n\nab  c\x1b[14Cd\x1b[H" + kShow);
}

TEST_F(Fixture, ControlBytesInTheModelAreDrawnAsGlyphs) {
    screen.At(8, 1);
    screen.Put("\x1b[2J\x1b]0;title\a\r\n\x08\x7f");
    std::string bytes = renderer.Paint(screen);
    EXPECT_NE(bytes.find("←[2J←]0;title•♪◙◘⌂"), std::string::npos);
    for (char c : WithoutSequences(bytes))
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') << int(c);
}

TEST(Renderer, LastColumnIsFollowedByAMoveThatNamesItsColumn) {
    // After column 80 terminals disagree on where the cursor is: the next move names its column.
    struct Case {
        Shortcuts shortcuts;
        const char* back;
    };
    const Case cases[] = {{Shortcuts{}, "\x1b[79G"}, {Shortcuts{false, false, false}, "\x1b[4;79H"}};
    for (const Case& c : cases) {
        console::Screen screen;
        screen.Color(console::Colour::Blue, console::Colour::LightGrey);
        screen.Clear();
        Renderer renderer(Palette::Ansi16, Erase::WithBackground, Scroll::RegionOrLines, c.shortcuts);
        renderer.Paint(screen);
        screen.At(4, 80);
        screen.Put("x");
        screen.At(4, 79);
        EXPECT_EQ(renderer.Paint(screen), kHide + "\x1b[4;80Hx" + c.back + kShow);
    }
}

TEST_F(Fixture, BeepRingsOncePerPaint) {
    screen.Beep();
    screen.Beep();
    EXPECT_EQ(renderer.Paint(screen), "\a");
    EXPECT_EQ(renderer.Paint(screen), "");
}

TEST_F(Fixture, InvalidateRepaintsEverything) {
    screen.At(2, 1);
    screen.Put("x");
    renderer.Paint(screen);
    renderer.Invalidate();
    EXPECT_EQ(renderer.Paint(screen), kHide + "\x1b[0;34;47m\x1b[2J\x1b[2Hx" + kShow);
    EXPECT_EQ(renderer.Paint(screen), "");
}

TEST_F(Fixture, RestOfARowOfBlanksIsErasedInOneGo) {
    screen.At(24, 22);
    screen.Color(console::Colour::Red);
    screen.Put("Choose one of the available options.");
    renderer.Paint(screen);
    screen.At(24, 1);
    screen.Color(console::Colour::Blue);
    screen.Put(std::string(79, ' '));
    screen.At(7, 1);
    EXPECT_EQ(renderer.Paint(screen), kHide + "\x1b[36D\x1b[K\x1b[7H" + kShow);
}

TEST(Renderer, BlanksAmongGlyphsAreErasedWhereThatIsShorter) {
    // Row 5 "abc", a run of x, "def"; then the run turns blank. Erasing it (ECH) and moving past it beats writing
    // its blanks only when the run is long enough.
    struct Case {
        int run;
        Shortcuts shortcuts;
        const char* after;  // the bytes between hiding and showing the cursor
    };
    const Case cases[] = {
        {30, Shortcuts{}, "\x1b[5;4H\x1b[30X\x1b[H"},
        {3, Shortcuts{}, "\x1b[5;4H   \x1b[H"},
        {30, Shortcuts{false, true, true}, "\x1b[5;4H                              \x1b[H"},
    };
    for (const Case& c : cases) {
        console::Screen screen;
        screen.Color(console::Colour::Blue, console::Colour::LightGrey);
        screen.Clear();
        Renderer renderer(Palette::Ansi16, Erase::WithBackground, Scroll::RegionOrLines, c.shortcuts);
        screen.At(5, 1);
        screen.Put("abc" + std::string(static_cast<size_t>(c.run), 'x') + "def");
        screen.At(1, 1);
        renderer.Paint(screen);
        screen.At(5, 4);
        screen.Put(std::string(static_cast<size_t>(c.run), ' '));
        screen.At(1, 1);
        EXPECT_EQ(renderer.Paint(screen), kHide + c.after + kShow) << c.run << " blanks";
    }
}

TEST_F(Fixture, BlanksDifferingOnlyInForegroundAreNotRedrawn) {
    screen.Color(console::Colour::Red);
    screen.At(9, 1);
    screen.Put("    ");
    screen.At(1, 1);
    EXPECT_EQ(renderer.Paint(screen), "");
}

TEST_F(Fixture, BlinkIsSwitchedOnAndOff) {
    screen.At(2, 1);
    screen.Color(console::Blinking(console::Colour::Red));
    screen.Put("A");
    screen.Color(console::Colour::Red);
    screen.Put("B");
    EXPECT_EQ(renderer.Paint(screen), kHide + "\n\x1b[31;5mA\x1b[25mB" + kShow);
}

// The bytes that paint `after` over `before`.
std::string Repaint(Renderer renderer, const console::Screen& before, const console::Screen& after) {
    renderer.Paint(before);
    return renderer.Paint(after);
}

TEST(Renderer, MovedRowsAreScrolledOnlyWhenThatWritesFewerBytes) {
    for (Erase erase : {Erase::WithBackground, Erase::ByWriting}) {
        for (const testing::MovedRows& c : testing::MovedRowsCases()) {
            const std::string name = std::string(c.name) + (erase == Erase::ByWriting ? ", blanks written" : "");
            std::string painted = Repaint(Renderer(Palette::Ansi16, erase, Scroll::None), c.before, c.after);
            for (Scroll scroll : {Scroll::Region, Scroll::RegionOrLines}) {
                std::string bytes = Repaint(Renderer(Palette::Ansi16, erase, scroll), c.before, c.after);
                std::smatch region;
                bool scrolled = std::regex_search(bytes, region, std::regex("\x1b\\[[0-9]+;[0-9]+r"));
                EXPECT_EQ(scrolled, c.scrolls) << name;
                if (scrolled) {
                    EXPECT_LT(bytes.size(), painted.size()) << name;
                    EXPECT_NE(region.suffix().str().find("\x1b[r"), std::string::npos) << name << ": region reset";
                } else {
                    EXPECT_EQ(bytes, painted) << name;
                }
            }
        }
    }
}

TEST(Renderer, RowsScrolledInTakeTheBackgroundOnlyWhereTheTerminalErasesInColour) {
    console::Screen page = testing::PageOfText();
    console::Screen after = testing::Scrolled(page, 3);
    // Up by 3 in the region of rows 1 to 24: each of the three rows that come in holds 32 glyphs and 48 blanks,
    // which are written too unless the rows came in blank in light grey.
    std::string bce = Repaint(Renderer(Palette::Ansi16), page, after);
    std::string blanks = Repaint(Renderer(Palette::Ansi16, Erase::ByWriting), page, after);
    EXPECT_NE(bce.find("\x1b[1;24r"), std::string::npos);
    EXPECT_NE(blanks.find("\x1b[1;24r"), std::string::npos);
    EXPECT_EQ(std::count(blanks.begin(), blanks.end(), ' ') - std::count(bce.begin(), bce.end(), ' '), 3 * 48);
}

// Without colour: the parameters of the last SGR before a glyph in `fg` on `bg`, drawn on a blank screen.
std::string PenWithoutColour(console::Foreground fg, console::Colour bg) {
    console::Screen screen;
    screen.Color(console::Colour::Blue, console::Colour::LightGrey);
    screen.Clear();
    screen.Color(fg, bg);
    screen.Put("X");
    const std::string bytes = Renderer(Palette::Attributes).Paint(screen);
    const std::string before = bytes.substr(0, bytes.find('X'));
    const std::regex sgr("\x1b\\[([0-9;]*)m");
    std::string pen;
    for (auto it = std::sregex_iterator(before.begin(), before.end(), sgr); it != std::sregex_iterator(); ++it)
        pen = (*it)[1].str();
    return pen;
}

TEST(Renderer, WithoutColourWhatTheColoursTellApartStaysApart) {
    // The screens' roles: text blue, prompts and menu lines black, refusals red, results light blue, titles brown.
    struct Apart {
        console::Foreground a, b;
        const char* what;
    };
    const Apart cases[] = {
        {console::Colour::Black, console::Colour::Red, "a refusal beside the menu lines"},
        {console::Colour::Blue, console::Colour::Red, "a refusal beside text"},
        {console::Colour::Blue, console::Colour::LightBlue, "a result beside its label"},
        {console::Colour::Blue, console::Colour::Brown, "a title beside text"},
        {console::Colour::Red, console::Blinking(console::Colour::Red), "blinking"},
    };
    for (const Apart& c : cases)
        EXPECT_NE(PenWithoutColour(c.a, console::Colour::LightGrey), PenWithoutColour(c.b, console::Colour::LightGrey))
            << c.what;
    EXPECT_EQ(PenWithoutColour(console::Colour::Blue, console::Colour::LightGrey), "0") << "text is plain";
    // No background is shown: a glyph looks the same on every one.
    for (int fg = 0; fg < 32; ++fg) {
        const console::Foreground f = console::Foreground::FromAttribute(static_cast<uint8_t>(fg));
        for (int bg = 0; bg < 8; ++bg)
            EXPECT_EQ(PenWithoutColour(f, static_cast<console::Colour>(bg)),
                      PenWithoutColour(f, console::Colour::LightGrey))
                << fg;
    }
}

// Reads the bytes as a terminal would and fails on any colour parameter, and on a blank written, a line erased or
// a row scrolled in while underline or reverse video is on (the blank would show it).
void ExpectNoColourAndPlainBlanks(const std::string& bytes, const std::string& name) {
    bool marked = false;    // underline or reverse in force
    bool inRegion = false;  // a scroll region set, where a line feed may scroll
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            size_t end = i + 2;
            while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end]))) ++end;
            ASSERT_LT(end, bytes.size()) << name;
            const std::string params = bytes.substr(i + 2, end - i - 2);
            if (bytes[end] == 'm') {
                std::stringstream list(params);
                for (std::string p; std::getline(list, p, ';');) {
                    EXPECT_TRUE(p == "0" || p == "1" || p == "2" || p == "4" || p == "5" || p == "7")
                        << name << ": SGR " << params;
                    if (p == "0") marked = false;
                    if (p == "4" || p == "7") marked = true;
                }
                if (params.empty()) marked = false;
            } else if (bytes[end] == 'r') {
                inRegion = !params.empty();
            } else if (bytes[end] == 'K' || bytes[end] == 'J' || bytes[end] == 'L' || bytes[end] == 'M' ||
                       bytes[end] == 'X') {
                EXPECT_FALSE(marked) << name << ": erased while marked";
            }
            i = end;
        } else if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
            EXPECT_FALSE(marked) << name << ": scrolled while marked";
            ++i;
        } else if (bytes[i] == ' ' || (bytes[i] == '\n' && inRegion)) {
            EXPECT_FALSE(marked) << name << ": blank or line feed while marked";
        }
    }
}

TEST(Renderer, WithoutColourNoColourIsSentAndBlanksStayPlain) {
    // Every foreground on every background, a glyph and a blank each, then three refusals in red scrolled in.
    console::Screen grid;
    grid.Color(console::Colour::Blue, console::Colour::LightGrey);
    grid.Clear();
    for (int fg = 0; fg < 32; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            grid.At(fg % 24 + 1, (fg / 24) * 40 + bg * 3 + 1);
            grid.Color(console::Foreground::FromAttribute(static_cast<uint8_t>(fg)), static_cast<console::Colour>(bg));
            grid.Put("X  ");
        }
    }
    grid.Color(console::Colour::Red, console::Colour::LightGrey);
    for (Erase erase : {Erase::WithBackground, Erase::ByWriting}) {
        for (Scroll scroll : {Scroll::None, Scroll::Region, Scroll::RegionOrLines}) {
            Renderer renderer(Palette::Attributes, erase, scroll);
            ExpectNoColourAndPlainBlanks(renderer.Paint(grid), "grid");
            ExpectNoColourAndPlainBlanks(renderer.Paint(testing::Scrolled(grid, 3)), "grid scrolled");
            for (const testing::MovedRows& c : testing::MovedRowsCases())
                ExpectNoColourAndPlainBlanks(Repaint(Renderer(Palette::Attributes, erase, scroll), c.before, c.after),
                                             c.name);
        }
    }
}

}  // namespace
}  // namespace nimbrel::platform
