#include "forecast/rules.h"

#include "forecast/tables.h"
#include "shell/colours.h"

namespace nimbrel::forecast {

void ApplyRules(shell::Console& con, const Observation& obs, shell::PrintJob& printout) {
    con.screen.Color(shell::kResult);
    const std::vector<RuleLines> matching = MatchingRules(obs);
    if (matching.empty()) {
        con.screen.Line(kDefaultForecastLine);
        printout.Line(kDefaultForecastLine);
        return;
    }
    for (const RuleLines& rule : matching) {
        for (const std::string& line : rule.screen) con.screen.Line(line);
        if (printout.On()) {
            for (const std::string& line : rule.printer) printout.Line(line);
            return;
        }
    }
}

}  // namespace nimbrel::forecast
