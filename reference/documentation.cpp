#include <span>
#include <string_view>

#include "kit/colours.h"
#include "kit/maker.h"
#include "reference/reference.h"
#include "reference/text_pages.h"

namespace nimbrel::reference {

namespace {

// The six pages, each starting with its own empty line so that its text begins on row 2; the machine page ends with
// how to reach the maker.
constexpr std::string_view kPurposePage[] = {
    "",
    "               Nimbrel - the Home Weather Forecaster and Weather Log",
    "",
    "    Nimbrel grew out of a long interest in water resources and the weather, and",
    "    out of a deep admiration for the natural resources that both of them shape.",
    "  The package is made up of the following files:",
    "",
    "    NIMB35G.EXE, NIMB35G.DOC, NIMB.CFG, DROUGHT.DAT, HURICANE.DAT, TORNADO.DAT,",
    "    LIGHT.DAT, CLIMATE.DAT, FORECAST.DAT, APPARENT.DAT, WIND.DAT, HUMID.DAT,",
    "    HILO.DAT, LAYER.DAT, MORE.DAT, BIB.DAT,",
    "    NIM-1992.JAN",
    "  NIM-1992.JAN is only a sample data file and is not required.",
};

constexpr std::string_view kMachinePage[] = {
    "",
    "    Nimbrel runs on an IBM PC or close compatible with a",
    "    minimum of 512k RAM, and at least CGA graphics, that is on almost any",
    "    machine. It is simple and menu driven, so there is no need for a long",
    "    document file: every screen tells you what to press next.",
    "    Many thanks to the friends who helped with the programming, tried out every",
    "    menu and found the bugs before you could.",
    "",
};

// The rest of the machine page: how to reach the maker.
void WriteHowToReachUs(console::Screen& s) {
    using namespace kit;
    s.Line("    Network mail: " + std::string(kMakerMail) + "  Bulletin board: " + std::string(kMakerBoard));
    s.Line("    Or write to us by post; every letter is read and answered:");
    s.Line();
    for (const std::string& line : kit::MakerAddress("        ")) s.Line(line);
    s.Line("        Telephone " + std::string(kMakerPhone));
    s.Line();
    s.Line("    " + std::string(70, '~'));
}

constexpr std::string_view kRevisionPage1[] = {
    "",
    "                           Revision Information",
    "    ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "",
    "   Version 3.0 : Main Features",
    "   - Weather Forecasting",
    "   - Wind Chill",
    "   - Fahrenheit to Celsius",
    "   - Celsius to Fahrenheit",
    "",
    "   Version 3.10, added features:",
    "   - Height to the clouds calculation",
    "   - 15 percent more weather predicting data",
    "   - Dew Point Slope Interpolation",
    "",
};

// The closing empty string adds to the blank row PageBreak writes, so rows 13 and 14 part the last
// entry from the prompt on row 15.
constexpr std::string_view kRevisionPage2[] = {
    "",
    "   Version 3.20, added features:",
    "   - Printing of forecast",
    "   - Cleaned up redundant code",
    "   - 10 percent more weather predicting data",
    "",
    "",
    "   Version 3.30, added features:",
    "   - National Humidity Map",
    "   - National High and Low records, by city",
    "   - Added more color, more eye-appeal",
    "   - Implemented rather extensive error capturing routines",
    "",
};

// The tallest page: 19 strings put the prompt on row 21. A longer page must still leave room for
// the two rows PageBreak adds below it, or its top scrolls away.
constexpr std::string_view kRevisionPage3[] = {
    "",
    "   Version 3.40, added features:",
    "   - Equipment required area which displays pictures and/or text of the most",
    "     necessary weather predicting tools",
    "   - Weather Facts and Trivia area for your information",
    "   - More printer and input/output error trapping",
    "",
    "   Version 3.50, added features:",
    "   - Database to add your own weather statistics, which can also be searched",
    "     for previously entered information",
    "",
    "   Version 3.5e modified/added features:",
    "   - The database saving format has been changed to allow for expansion",
    "   - Added some Metric and American standards",
    "",
    "   Version 3.5f added features:",
    "   - The educational text files were reorganized to allow editing, so that",
    "     teachers can customize them for their class, and they can now also be",
    "     printed",
};

// The text ends on row 9. The final prompt gets no blank row from Documentation, so the three
// closing empty strings are what hold it apart, on row 13.
constexpr std::string_view kFuturePage[] = {
    "",
    "   Version 3.5g - fixed a display bug.",
    "",
    "   Future ideas:",
    "   - Adding more to the educational text files",
    "   - Graphic displays obtained from the Database",
    "   - Possibly a sunrise - sunset calculator",
    "   - If you have more ideas, please send them to us; the best of them will",
    "     find their way into a future version",
    "",
    "",
    "",
};

constexpr std::span<const std::string_view> kLaterPages[] = {kRevisionPage1, kRevisionPage2, kRevisionPage3,
                                                             kFuturePage};

void PageBreak(console::Console& con) {
    con.screen.Color(kit::kPrompt);
    con.screen.Line();
    con.screen.Line("    more...");
    con.screen.Color(kit::kText);
    con.keyboard.WaitKey();
    con.screen.Clear();
}

}  // namespace

void Documentation(console::Console& con) {
    con.screen.Color(kit::kText);
    WriteLines(con.screen, kPurposePage);
    PageBreak(con);
    WriteLines(con.screen, kMachinePage);
    WriteHowToReachUs(con.screen);
    for (std::span<const std::string_view> page : kLaterPages) {
        PageBreak(con);
        WriteLines(con.screen, page);
    }
    con.screen.Line(" Press any key for menu...");
    con.keyboard.WaitKey();
}

}  // namespace nimbrel::reference
