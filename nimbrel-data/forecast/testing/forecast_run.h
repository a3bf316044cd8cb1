#pragma once
// Test helper: `nimbrel-data forecast` run in-process on a set of readings, typed as on its command line.
#include <string>
#include <vector>

#include "nimbrel-data/forecast/forecast_command.h"
#include "nimbrel-data/testing/run_command.h"

namespace nimbrel::companion::testing {

struct ForecastReadings {
    const char* unit;
    const char* barometer;
    const char* tendency;
    const char* temp;
    const char* humidity;
    const char* wind;
    const char* sky;
};

inline CommandRun RunForecast(const ForecastReadings& r, bool json = false) {
    std::vector<std::string> args = {"--unit",   r.unit,   "--barometer", r.barometer,  "--tendency",
                                     r.tendency, "--temp", r.temp,        "--humidity", r.humidity,
                                     "--wind",   r.wind,   "--sky",       r.sky};
    if (json) args.push_back("--json");
    return RunCommand(AddForecastCommand, "forecast", args);
}

}  // namespace nimbrel::companion::testing
