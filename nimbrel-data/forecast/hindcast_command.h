#pragma once
// nimbrel-data hindcast: the forecasters of `score --compare` run on the days already in the weather log, from the
// readings each recorded day holds (hindcast_readings.h), and scored as `score --compare` scores a journal. It
// never writes the journal.
#include <CLI/CLI.hpp>

namespace nimbrel::companion {

void AddHindcastCommand(CLI::App& app);

}  // namespace nimbrel::companion
