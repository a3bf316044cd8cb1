#include "nimbrel-data/climate/spells.h"

namespace nimbrel::companion::climate {

void SpellFinder::Run::Next(bool holds, bool follows, CivilDate date) {
    if (!holds) {
        current.reset();
        return;
    }
    if (current && follows) {
        ++current->days;
        current->last = date;
    } else {
        current = Spell{1, date, date};
    }
    if (!longest || current->days > longest->days) longest = current;
}

void SpellFinder::Add(CivilDate date, double precipitation) {
    const bool follows = last_ && DaysBetween(*last_, date) == 1;
    dry_.Next(DryDay(precipitation, units_), follows, date);
    wet_.Next(WetDay(precipitation, units_), follows, date);
    last_ = date;
}

}  // namespace nimbrel::companion::climate
