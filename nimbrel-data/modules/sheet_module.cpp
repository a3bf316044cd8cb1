// The module "sheet": the monthly record form, painted with cairo.
#include "nimbrel-data/climate/sheet_command.h"
#include "nimbrel-data/modules/module_subcommands.h"

namespace {

using namespace nimbrel::companion;

constexpr SubcommandEntry kSubcommands[] = {{"sheet", &climate::AddSheetCommand}};

}  // namespace

NIMBREL_DATA_SUBCOMMAND_MODULE("sheet", kSubcommands)
