#include "nimbrel-data/forecast/journal_file.h"

#include <algorithm>
#include <limits>

#include "nimbrel-data/common/plain_file.h"

namespace nimbrel::companion {

bool ForEachLine(const std::filesystem::path& path, const std::function<void(const NumberedLine&)>& line,
                 std::string& problem) {
    std::string partial;  // the start of a line the piece before ended in, kLongestLine bytes at most
    bool cut = false;     // and more of it was left out
    int number = 0;
    const auto give = [&](std::string_view text) {
        ++number;
        if (!cut && !text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (!text.empty()) line({number, text, cut});
        cut = false;
    };
    const auto keep = [&](std::string_view part) {
        const size_t room = kLongestLine - partial.size();
        cut = cut || part.size() > room;
        partial.append(part.substr(0, room));
    };
    const PlainFile file =
        ReadPlainFileInPieces(path.string(), std::numeric_limits<size_t>::max(), [&](std::string_view piece) {
            for (size_t end; (end = piece.find('\n')) != std::string_view::npos; piece.remove_prefix(end + 1)) {
                if (partial.empty() && end <= kLongestLine) {
                    give(piece.substr(0, end));
                    continue;
                }
                keep(piece.substr(0, end));
                give(partial);
                partial.clear();
            }
            keep(piece);
        });
    if (!file.read) {
        problem = file.problem;
        return false;
    }
    if (!partial.empty()) give(partial);
    return true;
}

}  // namespace nimbrel::companion
