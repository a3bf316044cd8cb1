#pragma once
// The longest dry spell (recorded days in a row without precipitation) and the longest wet spell (days in a row
// with at least 0.01 in / 0.3 mm), at the precision amounts are entered in (thresholds.h). A day not recorded ends
// a spell; of two spells equally long, the first.
#include <optional>

#include "nimbrel-data/climate/season_period.h"
#include "nimbrel-data/climate/thresholds.h"

namespace nimbrel::companion::climate {

struct Spell {
    int days = 0;
    CivilDate first, last;
    friend bool operator==(const Spell&, const Spell&) = default;
};

class SpellFinder {
public:
    explicit SpellFinder(UnitSystem units) : units_(units) {}
    // A recorded day, in date order, each once.
    void Add(CivilDate date, double precipitation);
    const std::optional<Spell>& LongestDry() const { return dry_.longest; }
    const std::optional<Spell>& LongestWet() const { return wet_.longest; }

private:
    struct Run {
        std::optional<Spell> current, longest;
        // Goes on with `date` when it holds, ending the spell otherwise; `follows`: it is the day after the last.
        void Next(bool holds, bool follows, CivilDate date);
    };
    UnitSystem units_;
    std::optional<CivilDate> last_;
    Run dry_, wet_;
};

}  // namespace nimbrel::companion::climate
