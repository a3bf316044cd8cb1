#include "nimbrel-data/forecast/score_format.h"

#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

std::string Shown(std::optional<double> value, int decimals) { return value ? Fixed(*value, decimals) : "-"; }

std::string Right(const std::string& text, size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string Right(int number, size_t width) { return Right(std::to_string(number), width); }

std::string Forecasts(int count) { return std::to_string(count) + (count == 1 ? " forecast" : " forecasts"); }

nlohmann::ordered_json JsonOf(std::optional<double> value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace nimbrel::companion
