#pragma once
// A month across the network: for every station, the figures of monthly_summary (by the rules of `summary`) and
// its highest high and lowest low with their dates, all in metric units.
#include <optional>
#include <string>
#include <vector>

#include "values/civil_date.h"
#include "nimbrel-data/network/connection.h"

namespace nimbrel::companion::network {

struct Extreme {
    double value = 0;
    std::vector<int> days;  // the days of the month it was reached on, every one of a tie
};

struct StationMonth {
    std::string id;
    std::optional<std::string> name;
    std::optional<double> latitude, longitude;
    long days = 0;  // the days recorded; the figures below are present when it is not 0
    std::optional<double> meanHigh, meanLow, mean, precipitation;  // degrees Celsius, millimetres
    std::optional<Extreme> highest, lowest;
};

// Every station of the database, in id order, with its figures for the month that `month` falls in.
std::vector<StationMonth> NetworkMonth(Connection& db, values::CivilDate month);

}  // namespace nimbrel::companion::network
