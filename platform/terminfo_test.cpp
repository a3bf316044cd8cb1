#include "platform/terminfo.h"

#include <gtest/gtest.h>

namespace nimbrel::platform {
namespace {

TEST(Terminfo, AbilitiesComeFromTheTerminalsEntry) {
    struct Case {
        const char* term;
        Erase erase;
        Scroll scroll;
    };
    const Case cases[] = {
        {"xterm-256color", Erase::WithBackground, Scroll::RegionOrLines},
        {"linux", Erase::WithBackground, Scroll::RegionOrLines},
        {"screen", Erase::ByWriting, Scroll::RegionOrLines},  // GNU screen without defbce
        {"vt100", Erase::ByWriting, Scroll::Region},          // no insert or delete line
        {"dumb", Erase::ByWriting, Scroll::None},
        // Entries that cannot be read: blanks written, nothing moved.
        {"no-such-terminal", Erase::ByWriting, Scroll::None},
        {"../../etc/passwd", Erase::ByWriting, Scroll::None},
        {"", Erase::ByWriting, Scroll::None},
        {nullptr, Erase::ByWriting, Scroll::None},
    };
    for (const Case& c : cases) {
        TerminalAbilities abilities = ReadTerminfo(c.term);
        const char* name = c.term ? c.term : "(none)";
        EXPECT_EQ(abilities.erase, c.erase) << name;
        EXPECT_EQ(abilities.scroll, c.scroll) << name;
    }
}

}  // namespace
}  // namespace nimbrel::platform
