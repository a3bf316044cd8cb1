// nimbrel-data: the weather log, the calculators and the sun beyond the program's screens.
// Each subcommand registers itself with one call below.
#include <iostream>
#include <string>

#include "nimbrel-data/calc/calc_command.h"
#include "nimbrel-data/chart/chart_command.h"
#include "nimbrel-data/climate/normals_command.h"
#include "nimbrel-data/climate/records_command.h"
#include "nimbrel-data/climate/season_command.h"
#include "nimbrel-data/climate/sheet_command.h"
#include "nimbrel-data/climate/summary_command.h"
#include "nimbrel-data/common/conventions.h"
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
#include "nimbrel-data/network/network_command.h"
#include "nimbrel-data/network/pull_command.h"
#include "nimbrel-data/network/push_command.h"
#include "nimbrel-data/site/site_command.h"
#include "nimbrel-data/sun/sun_command.h"
#include "values/version.h"

int main(int argc, char** argv) {
    nimbrel::companion::CommandLine app("Companion command of Nimbrel, the home weather program", "nimbrel-data",
                                        {std::cout, std::cerr});
    app.set_version_flag("--version", std::string("nimbrel-data ") + nimbrel::values::kVersionText,
                         "Print the version and exit");
    app.require_subcommand(1);
    nimbrel::companion::AddSunCommand(app);
    nimbrel::companion::AddCalcCommand(app);
    nimbrel::companion::AddExportCommand(app);
    nimbrel::companion::AddImportCommand(app);
    nimbrel::companion::AddCheckCommand(app);
    nimbrel::companion::AddBackupCommand(app);
    nimbrel::companion::AddRestoreCommand(app);
    nimbrel::companion::AddChartCommand(app);
    nimbrel::companion::AddForecastCommand(app);
    nimbrel::companion::AddJournalCommand(app);
    nimbrel::companion::AddScoreCommand(app);
    nimbrel::companion::AddRulesCommand(app);
    nimbrel::companion::AddHindcastCommand(app);
    nimbrel::companion::climate::AddSummaryCommand(app);
    nimbrel::companion::climate::AddNormalsCommand(app);
    nimbrel::companion::climate::AddRecordsCommand(app);
    nimbrel::companion::climate::AddSeasonCommand(app);
    nimbrel::companion::climate::AddSheetCommand(app);
    nimbrel::companion::network::AddPushCommand(app);
    nimbrel::companion::network::AddPullCommand(app);
    nimbrel::companion::network::AddNetworkCommand(app);
    nimbrel::companion::AddSiteCommand(app);
    return nimbrel::companion::Run(app, argc, argv);
}
