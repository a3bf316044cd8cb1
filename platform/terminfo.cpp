#include "platform/terminfo.h"

// term.h defines a macro for every capability name; it is included here and nowhere else.
#include <term.h>

namespace nimbrel::platform {

namespace {

// A capability's string as the entry holds it: absent (null) and cancelled ((char*)-1) are not there.
bool Has(const char* value) { return value != nullptr && value != reinterpret_cast<const char*>(-1); }

}  // namespace

TerminalAbilities ReadTerminfo(const char* term) {
    TerminalAbilities abilities;
    if (term == nullptr || *term == '\0') return abilities;
    int found = 0;
    if (setupterm(term, -1, &found) != 0 || found != 1) return abilities;
    // The capabilities are taken from the entry just read by their place in it, not looked up by name.
    if (back_color_erase) abilities.erase = Erase::WithBackground;
    if (Has(change_scroll_region))
        abilities.scroll = Has(insert_line) && Has(delete_line) ? Scroll::RegionOrLines : Scroll::Region;
    abilities.shortcuts = {Has(erase_chars), Has(column_address), Has(row_address)};
    del_curterm(cur_term);
    return abilities;
}

}  // namespace nimbrel::platform
