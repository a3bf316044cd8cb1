// The module "import": import, with a station's database through SQLite and the column map's TOML.
#include "nimbrel-data/logbook/import_command.h"
#include "nimbrel-data/modules/module_subcommands.h"

namespace {

using namespace nimbrel::companion;

constexpr SubcommandEntry kSubcommands[] = {{"import", &AddImportCommand}};

}  // namespace

NIMBREL_DATA_SUBCOMMAND_MODULE("import", kSubcommands)
