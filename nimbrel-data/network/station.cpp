#include "nimbrel-data/network/station.h"

namespace nimbrel::companion::network {

namespace {

constexpr size_t kLongestId = 63;

bool Letter(char c) { return c >= 'a' && c <= 'z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<StationId> StationId::Parse(std::string_view text, std::string& problem) {
    if (text.empty() || text.size() > kLongestId) {
        problem = "a station's id has 1 to 63 characters";
        return std::nullopt;
    }
    for (char c : text) {
        if (!Letter(c) && !Digit(c) && c != '-') {
            problem = "a station's id holds only lower-case letters a to z, digits and hyphens";
            return std::nullopt;
        }
    }
    if (text.front() == '-' || text.back() == '-') {
        problem = "a station's id neither starts nor ends with a hyphen";
        return std::nullopt;
    }
    return StationId(std::string(text));
}

std::optional<StationId> StationId::FromPlace(std::string_view city, std::string_view state) {
    std::string id;
    bool gap = false;
    auto add = [&](std::string_view text) {
        for (char c : text) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (!Letter(c) && !Digit(c)) {
                gap = !id.empty();
                continue;
            }
            if (gap) id += '-';
            gap = false;
            id += c;
        }
        gap = !id.empty();
    };
    add(city);
    if (id.empty()) return std::nullopt;
    add(state);
    if (id.size() > kLongestId) id.resize(kLongestId);
    while (id.back() == '-') id.pop_back();
    return StationId(std::move(id));
}

}  // namespace nimbrel::companion::network
