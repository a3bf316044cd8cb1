#include "nimbrel-data/forecast/month_log.h"

#include "nimbrel-data/forecast/verification.h"

namespace nimbrel::companion {

std::optional<double> MonthClimate::Share() const {
    return kept > 0 ? std::optional<double>(static_cast<double>(wet) / kept) : std::nullopt;
}

LogDays::LogDays(const std::vector<LogMonth>& months) {
    for (const LogMonth& m : months) {
        months_[{m.file.year, m.file.month}] = m.days;
        MonthClimate& climate = climates_[m.file.month];
        for (const weatherlog::DayRecord& day : m.days) {
            climate.wet += Wet(day);
            ++climate.kept;
        }
    }
}

const weatherlog::DayRecord* LogDays::Day(values::CivilDate date) const {
    if (date.year < 1) return nullptr;  // year 0 is a NOYEAR file's, whose days have no date
    const auto it = months_.find({date.year, date.month});
    if (it == months_.end() || date.day > static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(date.day - 1)];
}

MonthClimate LogDays::Climate(int month) const {
    const auto it = climates_.find(month);
    return it == climates_.end() ? MonthClimate{} : it->second;
}

}  // namespace nimbrel::companion
