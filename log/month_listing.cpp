#include "log/month_listing.h"

#include <filesystem>
#include <optional>

#include "console/cp437.h"
#include "console/number_format.h"
#include "kit/routines.h"
#include "log/listing_trap.h"

namespace nimbrel::weatherlog {

namespace {

// Any digit in the fifth place, not just "1": the years 2000 and later are months too.
constexpr std::string_view kMonthPattern = "nim?????.*";
constexpr int kCellWidth = 18;

struct Parts83 {
    std::string name;       // padded with blanks to 8
    std::string extension;  // padded with blanks to 3
};

// Padding gives names and patterns the same lengths, so they can be compared position by position.
// A second period lands in the extension and makes the name invalid.
std::optional<Parts83> Split83(std::string_view full) {
    const size_t dot = full.find('.');
    const std::string_view name = full.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : full.substr(dot + 1);
    if (name.empty() || name.size() > 8 || extension.size() > 3 || extension.find('.') != std::string_view::npos)
        return std::nullopt;
    Parts83 parts{std::string(name), std::string(extension)};
    parts.name.resize(8, ' ');
    parts.extension.resize(3, ' ');
    return parts;
}

bool MatchPart(std::string_view pattern, std::string_view part) {
    for (size_t i = 0; i < part.size(); ++i) {
        const char p = i < pattern.size() ? pattern[i] : ' ';
        if (p == '*') return true;
        if (p != '?' && console::Upper(p) != console::Upper(part[i])) return false;
    }
    return true;
}

// The working directory as this system writes it, without a trailing separator except for the root.
std::string DirectoryLine(const std::filesystem::path& dir) {
    std::error_code error;  // a folder deleted under the program still has its name
    std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    std::string text = (error ? dir : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return console::Cp437FromUtf8(text);  // the system names it in UTF-8; the screen shows CP437
}

}  // namespace

bool MatchesPattern(std::string_view pattern, std::string_view name) {
    const auto wanted = Split83(pattern);
    const auto parts = Split83(name);
    // A pattern that is not itself a valid 8.3 name matches nothing.
    return wanted && parts && MatchPart(wanted->name, parts->name) && MatchPart(wanted->extension, parts->extension);
}

bool ListedAsMonth(std::string_view name) {
    const std::string_view part = name.substr(0, name.find('.'));
    return MatchesPattern(kMonthPattern, name) && part.size() > 4 && part[4] >= '0' && part[4] <= '9';
}

std::string ListingCell(std::string_view full, bool directory) {
    const size_t dot = full.find('.');
    std::string cell(full.substr(0, dot));
    cell.resize(8, ' ');
    // The extension keeps its period: NIM-19.N becomes "NIM-19  " and ".N  ", then six more
    // columns.
    std::string extension = dot == std::string_view::npos ? std::string() : std::string(full.substr(dot));
    extension.resize(4, ' ');
    return cell + extension + (directory ? "<DIR> " : "      ");
}

void StoredMonthsListing(console::Console& con) {
    ListingTrap listingTrap(con);
    kit::TrapInForce inForce(con, listingTrap);
    console::Screen& s = con.screen;
    kit::ClearWorkArea(con.screen);
    s.Line();
    s.Line("                  Months of data that has been entered:");
    s.Line();
    s.Line();
    s.Line(DirectoryLine(con.files.Dir()));

    bool any = false;
    for (const console::DirEntry& entry : con.files.List()) {
        if (!ListedAsMonth(entry.name)) continue;
        any = true;
        s.Write(ListingCell(entry.name, entry.directory));
        if (s.Col() + kCellWidth > console::Screen::kCols + 1) s.LineEnd();
    }
    if (!any) con.Raise(console::FailureCode::FileNotFound);  // the ListingTrap says so and returns to the LogMenu

    s.LineEnd();
    s.Write(console::PlainNumber(static_cast<long>(con.files.FreeBytes())));
    s.Line("Bytes free");
    kit::ContinuePrompt(con);
}

}  // namespace nimbrel::weatherlog
