#pragma once
// The days a push sends: every month file of the log's folder, read with the log's own naming and record codec
// and held to the rules of `check`, each record dated by its place in its month.
#include <string>
#include <vector>

#include "nimbrel-data/network/push_plan.h"

namespace nimbrel::companion::network {

struct FolderDays {
    std::vector<MonthOfDays> months;  // in date order
    // What was left out, a line each starting with the file's path: names no month file has, files without a
    // year, years before 1, records past the calendar's end of their month ("NIM-1992.FEB: day 30 is past
    // February's end, left out").
    std::vector<std::string> notes;
    // Why nothing may be sent, or "": the folder cannot be read, a month file cannot be read or holds what check
    // reports (the file named with its first fault), or two files hold one month (under the two namings).
    std::string refusal;
};

FolderDays ReadFolderDays(const std::string& folder);

}  // namespace nimbrel::companion::network
