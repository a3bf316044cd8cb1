#pragma once
// The forecast journal of a folder as the scorecards read it: found in any letter case, switched on or off, and
// read one entry at a time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/forecast/period.h"
#include "nimbrel-data/forecast/scorecard.h"

namespace nimbrel::companion {

// The name of the journal in `dir`: NIMBFCST.LOG, else the journal switched off, NIMBFCST.OFF (any letter case);
// nothing, after a message naming `command`, when there is neither.
std::optional<std::string> JournalIn(const std::string& dir, std::string_view command, const Streams& io);

// Calls `entry` with each entry of the journal at `path` within the period, in the order written; a damaged line
// is reported and left out. False after a message when the journal cannot be read.
bool ForEachEntry(const std::string& path, const Period& period, const Streams& io,
                  const std::function<void(const DatedEntry&)>& entry);

}  // namespace nimbrel::companion
