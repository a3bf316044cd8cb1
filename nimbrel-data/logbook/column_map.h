#pragma once
// Which column of a CSV file each field of a day is read from, as import's --map gives it ("high=TempMax,
// low=TempMin") or a small TOML file does:
//
//     # The columns of my station's CSV
//     high = "TempMax"
//     low = "TempMin"
//
// The fields are export's column names (nimbrel-data/day_columns.h).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nimbrel-data/logbook/day_columns.h"

namespace nimbrel::companion {

struct ColumnMap {
    std::vector<std::pair<Column, std::string>> fields;  // a field and the header of its column, each field once
};

struct MapRead {
    std::optional<ColumnMap> map;
    int line = 0;         // where the problem is in a TOML file, or 0
    std::string problem;  // what is wrong, when there is no map
};

// FIELD=COLUMN pairs separated by commas; blanks around either are dropped.
MapRead MapFromText(std::string_view text);
// A TOML document of FIELD = "COLUMN" keys, from the file named `path`.
MapRead MapFromToml(std::string_view text, const std::string& path);

}  // namespace nimbrel::companion
