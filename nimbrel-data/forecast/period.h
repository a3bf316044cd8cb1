#pragma once
// The days a scorecard takes its forecasts from: --from and --to, both ends included, either left open; and the
// days it found them on.
#include <optional>
#include <string>
#include <string_view>

#include "nimbrel-data/common/conventions.h"
#include "values/civil_date.h"

namespace nimbrel::companion {

struct Period {
    std::optional<values::CivilDate> from, to;
    bool Holds(values::CivilDate date) const;
};

// The days of the earliest and the latest of the dates added.
struct DateSpan {
    std::optional<values::CivilDate> first, last;
    void Add(values::CivilDate date);
};

// The period of --from and --to as typed (each empty when not given); nothing, after a message naming `command`,
// when one is not a day written YYYY-MM-DD or --from comes after --to.
std::optional<Period> PeriodOf(const std::string& from, const std::string& to, std::string_view command,
                               const Streams& io);

}  // namespace nimbrel::companion
