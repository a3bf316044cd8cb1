#include "nimbrel-data/chart/text_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nimbrel::chart {
namespace {

constexpr const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Every advance the table holds is the font's own, read as the table was made; and the table holds all of
// printable ASCII and Latin-1.
TEST(TextMetrics, TheTableHoldsTheFontsOwnAdvances) {
    for (const char* file : kFonts)
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << file << " is not installed (Debian package fonts-dejavu-core)";
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const bool bold : {false, true}) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, kFonts[bold], 0, &face), 0);
        ASSERT_EQ(face->units_per_EM, kUnitsPerEm);
        int tabled = 0;
        for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
            const std::optional<int> advance = FontAdvance(c, bold);
            if (!advance) continue;
            ++tabled;
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            ASSERT_NE(glyph, 0u) << std::hex << static_cast<uint32_t>(c);
            ASSERT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE), 0);
            EXPECT_EQ(*advance, face->glyph->advance.x) << std::hex << static_cast<uint32_t>(c) << " bold " << bold;
        }
        EXPECT_GT(tabled, 700);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c >= 0x7F && c < 0xA0) continue;
        EXPECT_TRUE(FontAdvance(c, false) && FontAdvance(c, true)) << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(TextMetrics, MeasuresTextAtItsSize) {
    struct Case {
        std::string text;
        bool bold;
        double size;
        double width;
    };
    const Case cases[] = {
        {"", false, 14, 0},
        {"Day", false, 2048, 1577 + 1255 + 1212},
        {"Day", true, 1024, (1700 + 1382 + 1335) / 2.0},
        {"°F", false, 2048, 1024 + 1178},
        {"Ab\xCC\x81", false, 2048, 1401 + 1300},      // a combining accent takes no room
        {"\xE6\x9D\xB1", false, 10, 10},               // a wide character: an em
        {"\xE2\x82\xB9", false, 2048, 2048 * 6 / 10},  // one the table lacks: 0.6 em
        {"\xFF", false, 2048, 2100},                   // a byte that is no UTF-8: as U+FFFD
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextAdvance(c.text, c.size, c.bold), c.width) << c.text;
}

}  // namespace
}  // namespace nimbrel::chart
