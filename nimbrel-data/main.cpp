// nimbrel-data: the weather log, the calculators and the sun beyond the program's screens.
// Each subcommand adds itself with its function, listed below; a start builds only the one it runs.
#include <iostream>
#include <span>
#include <string>

#include "nimbrel-data/calc/calc_command.h"
#include "nimbrel-data/charting/chart_command.h"
#include "nimbrel-data/climate/normals_command.h"
#include "nimbrel-data/climate/records_command.h"
#include "nimbrel-data/climate/season_command.h"
#include "nimbrel-data/climate/sheet_command.h"
#include "nimbrel-data/climate/summary_command.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/common/subcommands.h"
#include "nimbrel-data/forecast/forecast_command.h"
#include "nimbrel-data/forecast/hindcast_command.h"
#include "nimbrel-data/forecast/journal_command.h"
#include "nimbrel-data/forecast/rules_command.h"
#include "nimbrel-data/forecast/score_command.h"
#include "nimbrel-data/logbook/backup_command.h"
#include "nimbrel-data/logbook/check_command.h"
#include "nimbrel-data/logbook/export_command.h"
#include "nimbrel-data/logbook/import_command.h"
#include "nimbrel-data/logbook/restore_command.h"
#include "nimbrel-data/modules/module.h"
#include "nimbrel-data/modules/module_subcommands.h"
#include "nimbrel-data/network/network_command.h"
#include "nimbrel-data/network/pull_command.h"
#include "nimbrel-data/network/push_command.h"
#include "nimbrel-data/site/site_command.h"
#include "nimbrel-data/sun/sun_command.h"
#include "values/version.h"

namespace {

using namespace nimbrel::companion;

// Every subcommand, in the order the help lists them: its function, or its module (nimbrel-data/modules/).
constexpr SubcommandEntry kSubcommands[] = {
    {"sun", &AddSunCommand},
    {"calc", &AddCalcCommand},
    {"export", &AddExportCommand},
    {"import", nullptr, "import", kImportHelp},
    {"check", &AddCheckCommand},
    {"backup", nullptr, "archive", kBackupHelp},
    {"restore", nullptr, "archive", kRestoreHelp},
    {"chart", &AddChartCommand},
    {"forecast", &AddForecastCommand},
    {"journal", &AddJournalCommand},
    {"score", &AddScoreCommand},
    {"rules", &AddRulesCommand},
    {"hindcast", &AddHindcastCommand},
    {"summary", &climate::AddSummaryCommand},
    {"normals", &climate::AddNormalsCommand},
    {"records", &climate::AddRecordsCommand},
    {"season", &climate::AddSeasonCommand},
    {"sheet", nullptr, "sheet", climate::kSheetHelp},
    {"push", nullptr, "network", network::kPushHelp},
    {"pull", nullptr, "network", network::kPullHelp},
    {"network", nullptr, "network", network::kNetworkHelp},
    {"site", nullptr, "site", kSiteHelp},
};

}  // namespace

int main(int argc, char** argv) {
    CommandLine app("Companion command of Nimbrel, the home weather program", "nimbrel-data", {std::cout, std::cerr});
    app.set_version_flag("--version", std::string("nimbrel-data ") + nimbrel::values::kVersionText,
                         "Print the version and exit");
    app.require_subcommand(1);
    const std::span<const char* const> args(argv + (argc > 0), static_cast<size_t>(argc > 0 ? argc - 1 : 0));
    const Needed needed = NeededSubcommands(kSubcommands, args);
    try {
        for (const SubcommandEntry& entry : needed.entries) {
            if (entry.add) entry.add(app);
            else modules::AddModuleSubcommand(app, entry, needed.all);
        }
    } catch (const modules::ModuleMissing& e) {
        Complain(app.RunStreams(), e.what());
        return kRefused;
    }
    return Run(app, argc, argv);
}
