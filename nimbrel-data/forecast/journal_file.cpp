#include "nimbrel-data/forecast/journal_file.h"

#include <limits>

#include "nimbrel-data/common/plain_file.h"

namespace nimbrel::companion {

bool ForEachLine(const std::filesystem::path& path, const std::function<void(const NumberedLine&)>& line,
                 std::string& problem) {
    std::string partial;  // the start of a line the piece before ended in
    int number = 0;
    const auto give = [&](std::string_view text) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (!text.empty()) line({number, text});
    };
    const PlainFile file =
        ReadPlainFileInPieces(path.string(), std::numeric_limits<size_t>::max(), [&](std::string_view piece) {
            for (size_t end; (end = piece.find('\n')) != std::string_view::npos; piece.remove_prefix(end + 1)) {
                if (partial.empty()) {
                    give(piece.substr(0, end));
                } else {
                    partial.append(piece.substr(0, end));
                    give(partial);
                    partial.clear();
                }
            }
            partial.append(piece);
        });
    if (!file.read) {
        problem = file.problem;
        return false;
    }
    if (!partial.empty()) give(partial);
    return true;
}

}  // namespace nimbrel::companion
