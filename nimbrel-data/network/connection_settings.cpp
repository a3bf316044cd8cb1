#include "nimbrel-data/network/connection_settings.h"

#include <libpq-fe.h>

#include <cstring>
#include <memory>

#include "nimbrel-data/network/libpq_text.h"

namespace nimbrel::companion::network {

std::optional<ConnectionSettings> ConnectionSettings::Parse(std::string_view text, std::string& problem) {
    const std::string given(text);
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(given.c_str(), &error),
                                                                               PQconninfoFree);
    if (!options) {
        problem = error ? "the connection string cannot be read: " + OneLine(error) : "libpq is out of memory";
        PQfreemem(error);
        return std::nullopt;
    }
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (std::strcmp(option->keyword, "password") == 0 && option->val && *option->val) {
            problem = kPasswordRefused;
            return std::nullopt;
        }
    }
    return ConnectionSettings(given);
}

}  // namespace nimbrel::companion::network
