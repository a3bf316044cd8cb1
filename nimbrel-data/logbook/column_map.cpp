#include "nimbrel-data/logbook/column_map.h"

#include <toml++/toml.h>

#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

namespace {

std::string FieldList() {
    std::string list;
    for (const std::string& name : ColumnNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Adds `field` = `column` to `map`; what is wrong with it, or nothing.
std::optional<std::string> Add(ColumnMap& map, std::string_view field, std::string_view column) {
    const std::optional<Column> named = ColumnNamed(field);
    if (!named) return "unknown field '" + std::string(field) + "' (the fields are " + FieldList() + ")";
    if (column.empty()) return "no column named for '" + std::string(field) + "'";
    for (const auto& [known, header] : map.fields)
        if (known == *named) return "'" + std::string(field) + "' is mapped twice";
    map.fields.emplace_back(*named, std::string(column));
    return std::nullopt;
}

}  // namespace

MapRead MapFromText(std::string_view text) {
    ColumnMap map;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return {std::nullopt, 0, "'" + Shortened(Trimmed(pair)) + "' is not FIELD=COLUMN"};
        if (auto problem = Add(map, Trimmed(pair.substr(0, equals)), Trimmed(pair.substr(equals + 1))))
            return {std::nullopt, 0, *problem};
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return {map, 0, ""};
}

MapRead MapFromToml(std::string_view text, const std::string& path) {
    toml::table table;
    try {
        table = toml::parse(text, path);
    } catch (const toml::parse_error& e) {
        return {std::nullopt, static_cast<int>(e.source().begin.line), std::string(e.description())};
    }
    ColumnMap map;
    for (const auto& [key, node] : table) {
        const int line = static_cast<int>(node.source().begin.line);
        const std::optional<std::string> column = node.value<std::string>();
        if (!node.is_string())
            return {std::nullopt, line, "'" + Shortened(key.str()) + "' needs the name of a column, in quotes"};
        if (auto problem = Add(map, key.str(), *column)) return {std::nullopt, line, *problem};
    }
    if (map.fields.empty()) return {std::nullopt, 0, "maps no field to a column"};
    return {map, 0, ""};
}

}  // namespace nimbrel::companion
