#pragma once
// Day entry from the LogMenu: the unit question, the add loop (A) and the replacement of one day (R).
//
// Readings are stored in the units typed, never converted. A day is written only after its last reading has
// passed its check, with one synced write, so the file never holds a half-entered day.
#include <optional>

#include "console/console.h"
#include "kit/dialogue.h"
#include "log/working_month.h"
#include "values/unit_system.h"

namespace nimbrel::weatherlog {

// Shows what the `last` unit question left after the question, asks for "M" or "A" and confirms the choice, which
// it returns; `adding` first wipes rows 10 to 14, so the confirmation goes lower. Ends on a cleared WorkArea.
values::UnitSystem UnitQuestion(console::Console& con, const kit::UnitAnswer& last, bool adding);
// The add loop from its first step: a day at a time, as the month's next day, until "n" or 31 days. The readings
// are held to `units`, or, when the loop is resumed before any unit question was answered, to neither system.
void AddDays(console::Console& con, std::optional<values::UnitSystem> units, const WorkingMonth& wm, MonthFile& file);
// Rewrites one chosen day in place; 0 leaves the month as it was.
void ReplaceDay(console::Console& con, values::UnitSystem units, const WorkingMonth& wm, MonthFile& file);

}  // namespace nimbrel::weatherlog
