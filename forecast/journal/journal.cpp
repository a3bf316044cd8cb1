#include "forecast/journal/journal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "console/failure.h"
#include "console/files.h"
#include "forecast/rules/rule_table.h"
#include "forecast/rules/tables.h"

namespace nimbrel::forecast {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The journal's number among the files of its own table; the program's numbered files never see it.
constexpr int kJournalNumber = 1;

bool WholeIn(const json& value, long low, long high) {
    // The parser holds a whole number from 0 up unsigned; one above the largest long must not be read as a long,
    // which wraps it round (18446744073709551615 to -1).
    if (value.is_number_unsigned()) {
        const json::number_unsigned_t n = value.get<json::number_unsigned_t>();
        return high >= 0 && n <= static_cast<json::number_unsigned_t>(high) && static_cast<long>(n) >= low;
    }
    return value.is_number_integer() && value.get<long>() >= low && value.get<long>() <= high;
}

bool WholesIn(const json& value, long low, long high) {
    return value.is_array() &&
           std::all_of(value.begin(), value.end(), [&](const json& n) { return WholeIn(n, low, high); });
}

std::string Range(long low, long high) { return "from " + std::to_string(low) + " to " + std::to_string(high); }

// The fields of one journal line, each taken when it is what it must be; the first that is not is the problem.
class Fields {
public:
    explicit Fields(const json& object) : object_(object) {}
    std::string problem;

    template <typename T, typename Accepts>
    T Get(const char* key, std::string_view wanted, Accepts accepts, T otherwise = {}) {
        const auto it = object_.find(key);
        if (it != object_.end() && accepts(*it)) return it->template get<T>();
        if (problem.empty())
            problem = it == object_.end() ? "no \"" + std::string(key) + "\""
                                          : "\"" + std::string(key) + "\" is not " + std::string(wanted);
        return otherwise;
    }
    long Whole(const char* key, long low, long high) {
        const auto inRange = [&](const json& v) { return WholeIn(v, low, high); };
        return Get<long>(key, "a whole number " + Range(low, high), inRange, low);
    }
    char Letter(const char* key, std::string_view letters) {
        const auto one = [&](const json& v) {
            return v.is_string() && v.get_ref<const std::string&>().size() == 1 &&
                   letters.find(v.get_ref<const std::string&>()[0]) != std::string_view::npos;
        };
        return Get<std::string>(key, "one of the letters " + std::string(letters), one, std::string(letters, 0, 1))[0];
    }

private:
    const json& object_;
};

}  // namespace

std::string LocalTime(const values::CivilDate& date, double secondsSinceMidnight) {
    const double clamped = std::isfinite(secondsSinceMidnight) ? std::clamp(secondsSinceMidnight, 0.0, 86399.0) : 0;
    const int seconds = static_cast<int>(clamped);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month, date.day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

JournalEntry MakeJournalEntry(std::string time, values::UnitSystem units, const Observation& obs, bool printing) {
    JournalEntry entry{std::move(time), units, obs, PressureBand(obs.pressureMb), {}, printing, {}};
    const std::vector<RuleLines> matching = MatchingRules(obs);
    for (const RuleLines& rule : matching) {
        entry.rules.push_back(rule.rule);
        if (printing && rule.rule != matching.front().rule) continue;
        for (const LinePhrases& line : rule.phrases) entry.phrases.push_back(line.phrases);
    }
    if (matching.empty()) entry.phrases.push_back({});  // the default line
    return entry;
}

ordered_json ToJson(const JournalEntry& entry) {
    const Observation& obs = entry.observation;
    ordered_json j;
    j["time"] = entry.time;
    j["unit"] = values::Letter(entry.units);
    j["inHg"] = obs.pressureInHg;
    j["mb"] = obs.pressureMb;
    j["tendency"] = std::string(1, obs.tendency);
    j["temperature"] = obs.temperature;
    j["humidity"] = obs.humidity;
    j["wind"] = obs.windDirection;
    j["sky"] = obs.skyCondition;
    j["band"] = entry.band;
    j["rules"] = entry.rules;
    j["printed"] = entry.printed;
    j["phrases"] = entry.phrases;
    return j;
}

std::optional<JournalEntry> ParseJournalLine(std::string_view line, std::string& problem) {
    // The parser takes a NUL byte, which no JSON text holds, for the end of its input: what follows would go unread.
    const json j = line.find('\0') == std::string_view::npos ? json::parse(line, nullptr, false) : json();
    if (j.is_discarded() || !j.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    Fields f(j);
    JournalEntry entry;
    Observation& obs = entry.observation;
    constexpr long kLowest = std::numeric_limits<int16_t>::min(), kHighest = std::numeric_limits<int16_t>::max();
    const auto whole16 = [&](const char* key) { return static_cast<int16_t>(f.Whole(key, kLowest, kHighest)); };
    entry.time = f.Get<std::string>("time", "a text", [](const json& v) { return v.is_string(); });
    entry.units = values::SystemOfLetter(f.Letter("unit", "AM")).value_or(values::UnitSystem::American);
    obs.pressureInHg = f.Get<double>("inHg", "a number", [](const json& v) { return v.is_number(); });
    obs.pressureMb = whole16("mb");
    obs.tendency = f.Letter("tendency", kTendencies);
    obs.temperature = whole16("temperature");
    obs.humidity = whole16("humidity");
    obs.windDirection = whole16("wind");
    obs.skyCondition = whole16("sky");
    entry.band = static_cast<int>(f.Whole("band", 1, 4));
    entry.rules = f.Get<std::vector<int>>("rules", "an array of rule numbers " + Range(1, kRuleCount),
                                          [](const json& v) { return WholesIn(v, 1, kRuleCount); });
    entry.printed = f.Get<bool>("printed", "true or false", [](const json& v) { return v.is_boolean(); });
    entry.phrases = f.Get<std::vector<std::vector<int>>>(
        "phrases", "an array of arrays of phrase numbers " + Range(1, kPhraseCount), [](const json& v) {
            return v.is_array() &&
                   std::all_of(v.begin(), v.end(), [](const json& line) { return WholesIn(line, 1, kPhraseCount); });
        });
    if (!f.problem.empty()) {
        problem = f.problem;
        return std::nullopt;
    }
    return entry;
}

std::optional<std::string> FindJournal(const std::filesystem::path& dir) {
    console::NotingSink failures;
    console::Files files(failures, dir);
    return files.FindIgnoringCase(kJournalName);
}

bool AppendToJournal(const std::filesystem::path& dir, const std::string& name, const JournalEntry& entry) {
    // Never made: a link that leads nowhere, or a device, stays as it is.
    std::error_code error;
    if (!std::filesystem::is_regular_file(dir / name, error)) return false;
    console::NotingSink failures;
    console::Files files(failures, dir);
    files.Open(kJournalNumber, name, console::FileMode::Append);
    files.WriteText(kJournalNumber, ToJson(entry).dump() + "\n");
    return failures.first == console::FailureCode::None;
}

}  // namespace nimbrel::forecast
