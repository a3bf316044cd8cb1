#include "nimbrel-data/network/push_plan.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace nimbrel::companion::network {

size_t PushPlan::DaysToSend() const {
    size_t count = 0;
    for (const MonthOfDays& month : months) count += month.days.size();
    return count;
}

PushPlan PlanPush(const std::vector<MonthOfDays>& folder, const std::vector<DatedDay>& server, bool prune) {
    std::unordered_map<int64_t, std::string> held;
    for (const DatedDay& day : server) held.emplace(values::DaysFromCivil(day.date), weatherlog::EncodeDay(day.record));
    PushPlan plan;
    std::unordered_set<int64_t> kept;
    for (const MonthOfDays& month : folder) {
        MonthOfDays send{month.year, month.month, {}};
        for (const DatedDay& day : month.days) {
            const int64_t key = values::DaysFromCivil(day.date);
            kept.insert(key);
            const auto there = held.find(key);
            if (there == held.end() || there->second != weatherlog::EncodeDay(day.record)) send.days.push_back(day);
        }
        if (!send.days.empty()) plan.months.push_back(std::move(send));
    }
    if (prune) {
        for (const DatedDay& day : server)
            if (!kept.count(values::DaysFromCivil(day.date))) plan.deletions.push_back(day.date);
        std::sort(plan.deletions.begin(), plan.deletions.end(),
                  [](values::CivilDate a, values::CivilDate b) { return values::DaysFromCivil(a) < values::DaysFromCivil(b); });
    }
    return plan;
}

}  // namespace nimbrel::companion::network
