#include "nimbrel-data/chart/timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace nimbrel::chart {
namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

double Drawn(double value) { return std::isfinite(value) ? value : kMissing; }

bool FollowsInCalendar(const ChartMonth& month, const ChartMonth& before) {
    return month.month == before.month % 12 + 1 && month.year == before.year + (before.month == 12 ? 1 : 0);
}

// The slots of one month: its calendar days, or up to its last day of the log when that is later.
void AddMonthSlots(const ChartMonth& month, bool joinsPreviousMonth, std::vector<Slot>& slots) {
    std::array<const ChartDay*, 32> byDay{};
    int lastDay = 0;
    for (const ChartDay& day : month.days) {
        if (day.day < 1 || day.day > 31 || byDay[day.day] != nullptr) continue;
        byDay[day.day] = &day;
        lastDay = std::max(lastDay, day.day);
    }
    int count = std::max(CalendarDays(month.month, month.year), lastDay);
    for (int d = 1; d <= count; ++d) {
        Slot slot{month.month, month.year, d, d > 1 || joinsPreviousMonth, kMissing, kMissing, kMissing, kMissing};
        if (const ChartDay* day = byDay[d]) {
            slot.high = Drawn(day->high);
            slot.low = Drawn(day->low);
            slot.precipitation = std::isfinite(day->precipitation) ? std::max(0.0, day->precipitation) : kMissing;
            slot.barometer = Drawn(day->barometer);
            slot.snow = day->snow;
        }
        slots.push_back(slot);
    }
}

std::vector<std::vector<DayLabel>> MonthLabelLevels(int count) {
    auto level = [count](auto wanted) {
        std::vector<DayLabel> labels;
        for (int d = 1; d <= count; ++d)
            if (wanted(d)) labels.push_back({d - 1, std::to_string(d)});
        return labels;
    };
    return {level([](int d) { return d == 1; }), level([](int d) { return d == 1 || d % 10 == 0; }),
            level([](int d) { return d == 1 || d % 5 == 0; }), level([](int d) { return d % 2 == 1; }),
            level([](int) { return true; })};
}

// Month starts (every 12th, 6th, 3rd, then all), then days inside the months (15; 10 and 20; every 5th).
std::vector<std::vector<DayLabel>> JoinedLabelLevels(const std::vector<Slot>& slots) {
    std::vector<int> starts;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (slots[i].day == 1) starts.push_back(i);
    auto level = [&](int everyNthMonth, auto dayWanted) {
        std::vector<DayLabel> labels;
        for (int k = 0; k < static_cast<int>(starts.size()); ++k) {
            int end = k + 1 < static_cast<int>(starts.size()) ? starts[k + 1] : static_cast<int>(slots.size());
            if (k % everyNthMonth == 0)
                labels.push_back({starts[k], std::string(MonthAbbreviation(slots[starts[k]].month))});
            for (int i = starts[k] + 1; i < end; ++i)
                if (dayWanted(slots[i].day)) labels.push_back({i, std::to_string(slots[i].day)});
        }
        return labels;
    };
    auto none = [](int) { return false; };
    return {level(12, none),
            level(6, none),
            level(3, none),
            level(1, none),
            level(1, [](int d) { return d == 15; }),
            level(1, [](int d) { return d == 10 || d == 20; }),
            level(1, [](int d) { return d % 5 == 0 && d < 30; })};
}

std::string Heading(const ChartMonth& month) {
    return std::string(MonthName(month.month)) + " " + std::to_string(month.year);
}

}  // namespace

std::vector<Timeline> Timelines(const ChartRequest& request) {
    std::vector<Timeline> timelines;
    if (request.months.empty()) return {Timeline{}};
    if (request.layout == MonthLayout::Joined && request.months.size() > 1) {
        Timeline joined;
        for (size_t k = 0; k < request.months.size(); ++k)
            AddMonthSlots(request.months[k], k > 0 && FollowsInCalendar(request.months[k], request.months[k - 1]),
                          joined.slots);
        joined.labelLevels = JoinedLabelLevels(joined.slots);
        timelines.push_back(std::move(joined));
        return timelines;
    }
    for (const ChartMonth& month : request.months) {
        Timeline timeline;
        if (request.months.size() > 1) timeline.heading = Heading(month);
        AddMonthSlots(month, false, timeline.slots);
        timeline.labelLevels = MonthLabelLevels(static_cast<int>(timeline.slots.size()));
        timelines.push_back(std::move(timeline));
    }
    return timelines;
}

std::vector<DayLabel> FittingLabels(const Timeline& timeline, const LabelExtent& extent, double gap) {
    auto fits = [&](const std::vector<DayLabel>& labels) {
        for (size_t i = 1; i < labels.size(); ++i)
            if (extent(labels[i - 1]).second + gap > extent(labels[i]).first) return false;
        return true;
    };
    for (auto level = timeline.labelLevels.rbegin(); level != timeline.labelLevels.rend(); ++level)
        if (fits(*level)) return *level;
    std::vector<DayLabel> kept;
    if (timeline.labelLevels.empty()) return kept;
    for (const DayLabel& label : timeline.labelLevels.front())
        if (kept.empty() || extent(kept.back()).second + gap <= extent(label).first) kept.push_back(label);
    return kept;
}

}  // namespace nimbrel::chart
