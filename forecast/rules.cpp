#include "forecast/rules.h"

#include "forecast/tables.h"
#include "shell/colours.h"

namespace nimbrel::forecast {

void ApplyRules(shell::Console& con, const Observation& obs, bool printing) {
    con.screen.Color(shell::kResult);
    const std::vector<RuleLines> matching = MatchingRules(obs);
    if (matching.empty()) {
        con.screen.Line(kDefaultForecastLine);
        if (printing) con.printer.Line(kDefaultForecastLine);
        return;
    }
    for (const RuleLines& rule : matching) {
        for (const std::string& line : rule.screen) con.screen.Line(line);
        if (printing) {
            for (const std::string& line : rule.printer) con.printer.Line(line);
            return;
        }
    }
}

}  // namespace nimbrel::forecast
