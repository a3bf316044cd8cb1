#include "nimbrel-data/forecast/journal_entries.h"

#include <cerrno>
#include <utility>

#include "forecast/journal/journal.h"
#include "nimbrel-data/forecast/journal_file.h"
#include "posix/folder_names.h"
#include "posix/status.h"

namespace nimbrel::companion {

std::optional<std::string> JournalIn(const std::string& dir, std::string_view command, const Streams& io) {
    posix::FoundName found = posix::FindIgnoringCase(dir, forecast::kJournalName);
    if (!found.name && found.err == 0) found = posix::FindIgnoringCase(dir, forecast::kJournalOffName);
    const std::optional<std::string>& file = found.name;
    // A folder that is there and cannot be looked into is said to be so; one that is missing holds no journal.
    if (found.err != 0 && found.err != ENOENT && found.err != ENOTDIR)
        Complain(io, std::string(command) + ": " + dir + ": " + posix::SystemReason(found.err));
    else if (!file)
        Complain(io, std::string(command) + ": no forecast journal " + std::string(forecast::kJournalName) + " in " +
                         dir + " (switch it on with 'nimbrel-data journal on')");
    return file;
}

bool ForEachEntry(const std::string& path, const Period& period, const Streams& io,
                  const std::function<void(const DatedEntry&)>& entry) {
    std::string problem;
    const bool read = ForEachLine(
        path,
        [&](const NumberedLine& line) {
            std::string why = "longer than " + std::to_string(kLongestLine) + " bytes";
            std::optional<forecast::JournalEntry> parsed =
                line.cut ? std::nullopt : forecast::ParseJournalLine(line.text, why);
            const std::optional<values::CivilDate> date =
                parsed ? values::ParseDate(std::string_view(parsed->time).substr(0, 10)) : std::nullopt;
            if (parsed && !date) why = "\"time\" does not begin with a date YYYY-MM-DD";
            if (!date) {
                Complain(io, path, line.number, "not a forecast, left out: " + why);
                return;
            }
            if (period.Holds(*date)) entry({*date, std::move(*parsed)});
        },
        problem);
    if (!read) Complain(io, path, 0, problem);
    return read;
}

}  // namespace nimbrel::companion
