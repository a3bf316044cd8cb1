/*
 * Paints fixed frames into a Screen: a title box in rows 1 to 6, then the menu or the start-up
 * text below it. Each drawing step carries on from the cursor and colour the step before left, so
 * the order of calls matters. Drawing the menu starts by clearing the screen, so a hint has to be
 * drawn after the menu, not before.
 */
#include "bench/frames.h"

#include <string>

namespace nimbrel::bench {

using shell::Screen;

namespace {

void TitleBox(Screen& s) {
    s.Color(1, 7, 8);
    s.Clear();
    // Each border string is exactly 80 characters, so the cursor wraps to the next row without a
    // line end.
    s.Put("\xc9" + std::string(78, '\xcd') + "\xbb");
    s.Put("\xba" + std::string(78, ' ') + "\xba");
    s.Put("\xba");
    s.Color(6);
    s.Tab(16);
    s.Put("Nimbrel - version 3.5g");
    s.Color(1);
    s.Tab(80);
    // The first byte closes row 3 in column 80, the second wraps and opens row 4.
    s.Put("\xba\xba");
    s.Tab(17);
    s.Put("Weather at home, from Nimbrel Weatherworks of Millbrook");
    s.Tab(80);
    s.Put("\xba\xba" + std::string(78, ' ') + "\xba");
    s.Put("\xc8" + std::string(78, '\xcd') + "\xbc");
}

void ClearWorkArea(Screen& s) {
    s.At(7, 1);
    for (int row = 7; row <= 24; ++row) {
        s.At(row, 1);
        // Stopping at 79 blanks keeps the cursor on its row.
        s.Put(std::string(79, ' '));
    }
    s.At(7, 1);
    s.Color(1);
}

}  // namespace

void DrawMenu(Screen& s) {
    TitleBox(s);
    ClearWorkArea(s);
    // ClearWorkArea leaves colour 1 behind, so the menu colour is set after it.
    s.Color(0);
    const char* lines[][2] = {{"<G>et a Forecast", "<A>dd/Search Database"},
                              {"<C>elsius to Fahrenheit", "<F>ahrenheit to Celsius"},
                              {"<R>elative Humidity & THI", "<H>eight to the Clouds"},
                              {"<S>now Elevation", "<V>arious Facts/Trivia"},
                              {"<E>quipment (basic)", "<W>ind Chill"},
                              {"<U>tilities, Setup", "<D>ocumentation"},
                              {"<Q>uit to DOS", ""}};
    for (int i = 0; i < 7; ++i) {
        // Entries take rows 10, 12, ... 22.
        s.At(10 + 2 * i, 12);
        s.Put(lines[i][0]);
        s.At(10 + 2 * i, 42);
        s.Put(lines[i][1]);
    }
    s.At(23, 30);
    s.Put(std::string(48, ' '));
}

void DrawHint(Screen& s) {
    s.Beep();
    s.Color(4);
    s.At(24, 22);
    s.Put("Choose one of the available options.");
}

void ClearHint(Screen& s) {
    ClearWorkArea(s);
    DrawMenu(s);
}

void DrawMenuWithOneCellChanged(Screen& s) {
    DrawMenu(s);
    s.At(16, 40);
    s.Color(4);
    s.Put("*");
    s.At(23, 30);
}

void DrawStartupPage(Screen& s) {
    TitleBox(s);
    s.At(8, 1);
    s.Color(1);
    const char* words =
        "    Nimbrel is a weather program of the amateur grade, and honest about it: the weather is as complex as "
        "the common cold, so no program of this kind comes close to a trained forecaster. Its forecasts rest on "
        "well-known principles of weather and hold good north of the equator. ";
    // Three copies make about 830 characters, some 11 rows from row 8, which end above row 22.
    for (int i = 0; i < 3; ++i) s.Write(words);
    s.Color(0);
    s.At(22, 1);
    s.Put("   more...");
}

}  // namespace nimbrel::bench
