#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/printer.h"
#include "kit/colours.h"
#include "kit/dialogue.h"
#include "kit/maker.h"
#include "kit/routines.h"
#include "kit/title_box.h"
#include "reference/fact_topics.h"
#include "reference/pages/fact_pages.h"
#include "reference/reference.h"

namespace nimbrel::reference {

namespace {

using console::Console;

constexpr FactTopic kTopics[] = {
    {'D', "<D>rought & Flooding", "drought.dat"},
    {'H', "<H>urricanes", "huricane.dat"},
    {'T', "<T>ornadoes", "tornado.dat"},
    {'L', "<L>ightning, Hail, etc.", "light.dat"},
    {'C', "<C>limate Patterns", "climate.dat"},
    {'F', "<F>orecasting, how", "forecast.dat"},
    {'I', "<I>ndex, Temp/Humidity", "apparent.dat"},
    {'W', "<W>ind Speed Information", "wind.dat"},
    {'N', "<N>ational Humidity Map", "humid.dat", true},
    {'R', "<R>ecord Temperatures", "hilo.dat"},
    {'S', "<S>tratosphere, layers", "layer.dat"},
    {'M', "<M>ore Information", "more.dat"},
    {'B', "<B>ibliography", "bib.dat"},
};

constexpr std::string_view kQuitLabel = "<Q>uit to main menu";
constexpr std::string_view kTitle = "                  Various Facts and Reference on...";
constexpr std::string_view kUnlistedKey =
    "                    Choose one of the available options                      ";
constexpr std::string_view kPrintQuestion = "Would you like to print this report (y/N) : ";
constexpr std::string_view kPrinterReady = "Press any key when your printer paper is near the top and it is ready...";
constexpr std::string_view kMorePrompt = "  Press any key for more...";
constexpr std::string_view kMenuPrompt = "  Press any key for menu...";
// Fifteen blanks before the title, seven before the maker's line; each fits the 80 columns of the paper.
std::vector<std::string> PrintHeading() {
    using namespace kit;
    return {"               Nimbrel/Database   Written and copyright by " + std::string(kMakerName),
            "       " + std::string(kMakerName) + ", " + std::string(kMakerStreet) + ", " + kit::MakerTownAndState() +
                "  " + std::string(kMakerPhone),
            ""};
}

// The fact file is read through one file number, closed again as soon as its lines are read, also when a trap
// abandons the reading.
constexpr int kFactFile = 1;

std::vector<std::string> FactLines(console::Files& files, std::string_view name) {
    std::vector<std::string> lines;
    const console::ClosedOnExit closed(files, kFactFile);
    // The working folder's copy whatever the case of its name, as on the 8.3 file system, else the installed one;
    // when neither is there, its open says so.
    files.OpenDelivered(kFactFile, name);
    while (!files.AtEnd(kFactFile)) lines.push_back(files.ReadLine(kFactFile));
    return lines;
}

// Rows 8 to 22 of the WorkArea: the title in magenta, then the topics two to a row in blue, each row followed by
// an empty one. Each row has 14 leading blanks and its second label starts in column 42.
void DrawMenu(Console& con) {
    con.screen.Color(console::Colour::Magenta);
    con.screen.Line();
    con.screen.Line(kTitle);
    con.screen.Line();
    con.screen.Color(kit::kText);
    const std::span<const FactTopic> topics = FactTopics();
    for (size_t i = 0; i < topics.size(); i += 2) {
        std::string line(14, ' ');
        line += topics[i].label;
        line.resize(41, ' ');
        line += i + 1 < topics.size() ? topics[i + 1].label : kQuitLabel;
        con.screen.Line(line);
        con.screen.Line();
    }
}

// Closes a full page: the black prompt two rows below it, a key, and a fresh WorkArea with an empty first row.
void NextPage(Console& con) {
    con.screen.Color(kit::kPrompt);
    con.screen.Line();
    con.screen.Write(kMorePrompt);
    con.screen.Color(kit::kText);
    con.keyboard.WaitKey();
    con.screen.LineEnd();
    kit::ClearWorkArea(con.screen);
    con.screen.Line();
}

void ShowTopic(Console& con, const FactTopic& topic) {
    kit::ClearWorkArea(con.screen);
    con.screen.Line();
    con.screen.At(10, 16);
    const std::string answer = con.keyboard.EnterText(kPrintQuestion);
    const bool printing = kit::IsYes(answer);
    kit::ClearWorkArea(con.screen);

    if (printing) {
        con.screen.At(10, 2);
        con.screen.Write(kPrinterReady);
        con.keyboard.WaitKey();
        kit::ClearWorkArea(con.screen);
    }
    console::PrintJob printout(con.printer, printing, "Nimbrel facts: " + std::string(topic.fileName));
    for (const std::string& line : PrintHeading()) printout.Line(line);

    const std::vector<std::string> lines = FactLines(con.files, topic.fileName);
    if (topic.fullScreen) con.screen.Clear();
    bool first = true;
    for (std::span<const std::string> page : FactPages(lines, topic.fullScreen)) {
        if (!std::exchange(first, false)) NextPage(con);
        for (const std::string& line : page) {
            con.screen.Line(line);
            printout.Line("  " + line);
        }
    }
    printout.Line();
    printout.Line();
    printout.End();
    con.screen.Color(kit::kPrompt);
    con.screen.Line();
    con.screen.Line(kMenuPrompt);
    con.keyboard.WaitKey();
}

}  // namespace

std::span<const FactTopic> FactTopics() { return kTopics; }

std::optional<FactTopic> TopicForKey(const console::Key& key) {
    if (!key.HasCharacter()) return std::nullopt;
    for (const FactTopic& topic : kTopics) {
        if (topic.key == console::Upper(key.character)) return topic;
    }
    return std::nullopt;
}

kit::MenuEntry FactViewer(Console& con) {
    for (;;) {
        DrawMenu(con);
        const console::Key key = con.keyboard.WaitKey();
        if (std::optional<FactTopic> topic = TopicForKey(key)) {
            ShowTopic(con, *topic);
            if (topic->fullScreen) kit::DrawTitleBox(con.screen);
        } else if (key.Is('q') || key.Is('Q') || key.Is(console::kEscape)) {
            return kit::MenuEntry::Top;
        } else {
            con.screen.Color(kit::kPrompt);
            con.screen.At(23, 1);
            con.screen.Line(kUnlistedKey);
            con.screen.Color(kit::kText);
            con.keyboard.Pause(2);
        }
        kit::ClearWorkArea(con.screen);
    }
}

}  // namespace nimbrel::reference
