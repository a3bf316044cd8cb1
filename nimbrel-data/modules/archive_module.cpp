// The module "archive": backup and restore, over libarchive.
#include "nimbrel-data/logbook/backup_command.h"
#include "nimbrel-data/logbook/restore_command.h"
#include "nimbrel-data/modules/module_subcommands.h"

namespace {

using namespace nimbrel::companion;

constexpr SubcommandEntry kSubcommands[] = {{"backup", &AddBackupCommand}, {"restore", &AddRestoreCommand}};

}  // namespace

NIMBREL_DATA_SUBCOMMAND_MODULE("archive", kSubcommands)
