#pragma once
// Day entry from the LogMenu: the unit question, the add loop (A) and the replacement of one day (R).
//
// Readings are stored in the units typed, never converted. A day is written only after its last reading has
// passed its check, with one synced write, so the file never holds a half-entered day.
#include "console/console.h"
#include "log/working_month.h"
#include "values/unit_system.h"

namespace nimbrel::weatherlog {

// Shows `units` after the question, asks for "M" or "A", sets `units` and confirms the choice; `adding` first wipes
// rows 10 to 14, so the confirmation goes lower. Ends on a cleared WorkArea.
void UnitQuestion(console::Console& con, values::UnitSystem& units, bool adding);
// The add loop from its first step: a day at a time, as the month's next day, until "n" or 31 days.
void AddDays(console::Console& con, values::UnitSystem units, const WorkingMonth& wm, MonthFile& file);
// Rewrites one chosen day in place; 0 leaves the month as it was.
void ReplaceDay(console::Console& con, values::UnitSystem units, const WorkingMonth& wm, MonthFile& file);

}  // namespace nimbrel::weatherlog
