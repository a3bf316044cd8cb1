#pragma once
// A station of the network: its id, the key of its days in the database, and what describes it.
#include <optional>
#include <string>
#include <string_view>

namespace nimbrel::companion::network {

// A station's id: 1 to 63 characters, lower-case letters a to z, digits and hyphens, neither first nor last a
// hyphen ("springfield-il"). Only Parse and FromPlace make one, so that any StationId is sound.
class StationId {
public:
    // `text` when it is a sound id; nothing otherwise, with `problem` saying why.
    static std::optional<StationId> Parse(std::string_view text, std::string& problem);
    // The id made from the location's city and state (UTF-8): lower case, every run of characters other than the
    // letters a to z and digits one hyphen, none at either end, cut to 63 characters
    // ("Springfield", "IL" -> "springfield-il"). Nothing when the city makes no letter or digit.
    static std::optional<StationId> FromPlace(std::string_view city, std::string_view state);

    const std::string& Text() const { return text_; }
    bool operator==(const StationId&) const = default;

private:
    explicit StationId(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// What describes a station beside its id; what is not known is left as the database holds it.
struct StationDescription {
    std::optional<std::string> name;  // UTF-8
    std::optional<double> latitude;   // degrees north
    std::optional<double> longitude;  // degrees east
};

}  // namespace nimbrel::companion::network
