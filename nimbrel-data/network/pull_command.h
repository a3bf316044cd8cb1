#pragma once
// nimbrel-data pull URL --station ID DIR: a station's days from the database written back as month files, the
// inverse of push. Each record is the one pushed, byte for byte; each file is written whole (a temporary file,
// synced, renamed, the folder synced), and none is written when any month cannot be (a day missing inside a
// month, a row changed by hand into no record, a file open in the program). DIR is made when missing; one that
// holds month files is refused unless --replace, which writes over those of the months pulled.
#include <CLI/CLI.hpp>

namespace nimbrel::companion::network {

// Its line in the command's help, which the command shows without loading its module (nimbrel-data/modules/).
inline constexpr const char* kPullHelp = "A station's days from a PostgreSQL database as month files";

void AddPullCommand(CLI::App& app);

}  // namespace nimbrel::companion::network
