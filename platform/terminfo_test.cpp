#include "platform/terminfo.h"

#include <gtest/gtest.h>

namespace nimbrel::platform {
namespace {

TEST(Terminfo, AbilitiesComeFromTheTerminalsEntry) {
    struct Case {
        const char* term;
        Erase erase;
        Scroll scroll;
        Shortcuts shortcuts;  // erase characters, a column named, a row named
    };
    const Case cases[] = {
        {"xterm-256color", Erase::WithBackground, Scroll::RegionOrLines, {true, true, true}},
        {"linux", Erase::WithBackground, Scroll::RegionOrLines, {true, true, true}},
        {"screen", Erase::ByWriting, Scroll::RegionOrLines, {false, true, true}},  // GNU screen without defbce
        {"vt220", Erase::ByWriting, Scroll::RegionOrLines, {true, false, false}},
        {"vt100", Erase::ByWriting, Scroll::Region, {false, false, false}},  // no insert or delete line
        {"dumb", Erase::ByWriting, Scroll::None, {false, false, false}},
        // Entries that cannot be read: blanks written, nothing moved, no shortcut.
        {"no-such-terminal", Erase::ByWriting, Scroll::None, {false, false, false}},
        {"../../etc/passwd", Erase::ByWriting, Scroll::None, {false, false, false}},
        {"", Erase::ByWriting, Scroll::None, {false, false, false}},
        {nullptr, Erase::ByWriting, Scroll::None, {false, false, false}},
    };
    for (const Case& c : cases) {
        TerminalAbilities abilities = ReadTerminfo(c.term);
        const char* name = c.term ? c.term : "(none)";
        EXPECT_EQ(abilities.erase, c.erase) << name;
        EXPECT_EQ(abilities.scroll, c.scroll) << name;
        EXPECT_EQ(abilities.shortcuts.eraseCharacters, c.shortcuts.eraseCharacters) << name;
        EXPECT_EQ(abilities.shortcuts.columnAddress, c.shortcuts.columnAddress) << name;
        EXPECT_EQ(abilities.shortcuts.rowAddress, c.shortcuts.rowAddress) << name;
    }
}

}  // namespace
}  // namespace nimbrel::platform
