#include "platform/terminfo.h"

// term.h defines a macro for every capability name; it is included here and nowhere else.
#include <term.h>

namespace nimbrel::platform {

namespace {

bool HasString(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

TerminalAbilities ReadTerminfo(const char* term) {
    TerminalAbilities abilities;
    if (term == nullptr || *term == '\0') return abilities;
    int found = 0;
    if (setupterm(term, -1, &found) != 0 || found != 1) return abilities;
    if (tigetflag("bce") > 0) abilities.erase = Erase::WithBackground;
    if (HasString("csr"))
        abilities.scroll = HasString("il") && HasString("dl") ? Scroll::RegionOrLines : Scroll::Region;
    del_curterm(cur_term);
    return abilities;
}

}  // namespace nimbrel::platform
