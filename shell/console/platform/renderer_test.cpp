#include "shell/console/platform/renderer.h"

#include <gtest/gtest.h>

#include <regex>

namespace nimbrel::shell::platform {
namespace {

const std::string kHide = "\x1b[?25l";
const std::string kShow = "\x1b[?25h";

// The first SGR sequence of a paint.
std::string FirstPen(const std::string& bytes) {
    std::smatch m;
    std::regex sgr("\x1b\\[([0-9;]*)m");
    // The search starts at the clear, because ByWriting sends a bare reset before it that would
    // match first. The bytes must contain a clear: substr throws when find gives npos.
    std::string rest = bytes.substr(bytes.find("\x1b[2J"));
    return std::regex_search(rest, m, sgr) ? m[1].str() : "";
}

// The bytes with every CSI sequence taken out.
std::string WithoutSequences(const std::string& bytes) {
    return std::regex_replace(bytes, std::regex("\x1b\\[[0-9;?]*[A-Za-z]"), "");
}

// The paint in SetUp leaves a valid frame, the pen 1 on 7 and a known cursor; without it the next
// paint would begin with a reset and a clear.
struct Fixture : ::testing::Test {
    Screen screen;
    Renderer renderer{Palette::Ansi16};
    void SetUp() override {
        screen.Color(1, 7);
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
        {0, 0, Palette::Ansi16, "0;30;40"},  {1, 7, Palette::Ansi16, "0;34;47"},
        {4, 7, Palette::Ansi16, "0;31;47"},  {6, 7, Palette::Ansi16, "0;33;47"},
        {3, 1, Palette::Ansi16, "0;36;44"},  {8, 0, Palette::Ansi16, "0;90;40"},
        {9, 7, Palette::Ansi16, "0;94;47"},  {14, 0, Palette::Ansi16, "0;93;40"},
        {15, 0, Palette::Ansi16, "0;97;40"}, {20, 7, Palette::Ansi16, "0;31;47;5"},
        {6, 7, Palette::TrueColor, "0;38;2;170;85;0;48;2;170;170;170"},
        {9, 1, Palette::TrueColor, "0;38;2;85;85;255;48;2;0;0;170"},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.Color(c.fg, c.bg);
        screen.Clear();
        Renderer renderer(c.palette);
        EXPECT_EQ(FirstPen(renderer.Paint(screen)), c.pen) << c.fg << " on " << c.bg;
    }
}

TEST(Renderer, FirstPaintClearsAndDrawsEveryCellOfTheRowsGiven) {
    Screen screen;
    screen.At(25, 1);
    screen.Put("Z");
    screen.At(1, 1);
    Renderer renderer(Palette::Ansi16);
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
    screen.Color(4);
    screen.Put("\xdb");
    std::string bytes = renderer.Paint(screen);
    // The cursor stood at column 41 after the X: one step back, with the count of 1 left out,
    // beats the absolute move.
    EXPECT_EQ(bytes, kHide + "\x1b[D\x1b[31m█" + kShow);
    EXPECT_LT(bytes.size(), 40u);
}

TEST_F(Fixture, CursorOnlyMovesWhenOnlyTheCursorMoved) {
    screen.At(5, 1);
    // Four rows down is also four bytes as a relative move; on a tie the absolute one stays.
    EXPECT_EQ(renderer.Paint(screen), "\x1b[5H");
    screen.At(5, 9);
    EXPECT_EQ(renderer.Paint(screen), "\x1b[8C");
    screen.At(6, 1);
    // Carriage return and line feed take two bytes, against four for the absolute move.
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
    // From column 3 to 5 two blanks are shorter than a four-byte move; from 6 to 20 fourteen
    // blanks lose to five bytes.
    EXPECT_EQ(renderer.Paint(screen), kHide + "\n\nab  c\x1b[14Cd\x1b[H" + kShow);
}

TEST_F(Fixture, ControlBytesInTheModelAreDrawnAsGlyphs) {
    screen.At(8, 1);
    screen.Put("\x1b[2J\x1b]0;title\a\r\n\x08\x7f");
    std::string bytes = renderer.Paint(screen);
    EXPECT_NE(bytes.find("←[2J←]0;title•♪◙◘⌂"), std::string::npos);
    // Carriage returns and line feeds are let through because MoveTo uses them for cursor moves.
    for (char c : WithoutSequences(bytes))
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') << int(c);
}

TEST_F(Fixture, LastColumnIsFollowedByAnAbsoluteMove) {
    screen.At(4, 80);
    screen.Put("x");
    screen.At(4, 79);
    // Column 80 leaves the column unknown, so the one step back to 79 can't be relative.
    EXPECT_EQ(renderer.Paint(screen), kHide + "\x1b[4;80Hx\x1b[4;79H" + kShow);
}

TEST_F(Fixture, BeepRingsOncePerPaint) {
    screen.Beep();
    screen.Beep();
    EXPECT_EQ(renderer.Paint(screen), "\a");
    EXPECT_EQ(renderer.Paint(screen), "");
}

TEST_F(Fixture, InvalidateRepaintsEverything) {
    renderer.Invalidate();
    std::string bytes = renderer.Paint(screen);
    EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(FirstPen(bytes), "0;34;47");
    EXPECT_EQ(renderer.Paint(screen), "");
}

TEST_F(Fixture, BlinkIsSwitchedOnAndOff) {
    screen.At(2, 1);
    screen.Color(20);
    screen.Put("A");
    screen.Color(4);
    screen.Put("B");
    // Colours 20 and 4 differ only in the blink bit, so B needs 25 and no new foreground.
    EXPECT_EQ(renderer.Paint(screen), kHide + "\n\x1b[31;5mA\x1b[25mB" + kShow);
}

}  // namespace
}  // namespace nimbrel::shell::platform
