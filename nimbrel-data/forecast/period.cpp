#include "nimbrel-data/forecast/period.h"

#include <tuple>

namespace nimbrel::companion {

bool Period::Holds(values::CivilDate date) const {
    const int64_t day = values::DaysFromCivil(date);
    return (!from || day >= values::DaysFromCivil(*from)) && (!to || day <= values::DaysFromCivil(*to));
}

void DateSpan::Add(values::CivilDate date) {
    const int64_t day = values::DaysFromCivil(date);
    if (!first || day < values::DaysFromCivil(*first)) first = date;
    if (!last || day > values::DaysFromCivil(*last)) last = date;
}

std::optional<Period> PeriodOf(const std::string& from, const std::string& to, std::string_view command,
                               const Streams& io) {
    Period period;
    for (auto [text, date, option] : {std::tuple{&from, &period.from, "--from"}, {&to, &period.to, "--to"}}) {
        if (text->empty()) continue;
        *date = values::ParseDate(*text);
        if (!*date) {
            Complain(io, std::string(command) + ": " + option + " " + *text + " is not a day written YYYY-MM-DD");
            return std::nullopt;
        }
    }
    if (period.from && period.to && values::DaysFromCivil(*period.from) > values::DaysFromCivil(*period.to)) {
        Complain(io, std::string(command) + ": --from " + from + " comes after --to " + to);
        return std::nullopt;
    }
    return period;
}

}  // namespace nimbrel::companion
