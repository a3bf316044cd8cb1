#include "nimbrel-data/forecast/rules_command.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "forecast/rules/observation.h"
#include "forecast/rules/rule_table.h"
#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/forecast/verification.h"

namespace nimbrel::companion {

namespace {

using nlohmann::ordered_json;

struct RulesOptions {
    std::vector<int> rules;  // all when empty
    bool json = false;
};

constexpr std::array<const char*, 4> kBands = {"1023 mb and above", "1016 to 1022 mb", "1009 to 1015 mb",
                                               "1008 mb and below"};
constexpr std::array<const char*, 5> kSkies = {"clear", "high clouds", "low clouds", "overcast",
                                               "overcast with precipitation"};

// The parts of the weather a line is verified by, in the order of kParts; none for a line that holds only on a
// condition or says nothing the log can tell.
std::vector<Part> PartsOf(const forecast::LinePhrases& line) {
    std::vector<Part> parts;
    if (line.conditional) return parts;
    for (Part part : kParts)
        for (int phrase : line.phrases)
            if (const std::optional<Check> check = CheckOf(phrase); check && PartOf(*check) == part) {
                parts.push_back(part);
                break;
            }
    return parts;
}

std::string Trimmed(const std::string& line) { return line.substr(0, line.find_last_not_of(' ') + 1); }

std::string Listed(const std::vector<int>& codes, size_t all, const auto& names, bool numbered) {
    if (codes.size() == all) return "any";
    std::string text;
    for (int code : codes) {
        if (!text.empty()) text += ", ";
        text +=
            (numbered ? std::to_string(code) + " " : std::string()) + std::string(names[static_cast<size_t>(code - 1)]);
    }
    return text;
}

std::string Text(int rule, const forecast::RuleDescription& d) {
    std::string out = "R" + std::to_string(rule) + "  band " + std::to_string(d.band) + " (" +
                      kBands[static_cast<size_t>(d.band - 1)] + ")" +
                      (d.notFalling ? ", the barometer rising or steady" : ", any tendency") +
                      (d.belowForty ? ", the temperature below 40" : "") + "\n";
    out += "    sky: " + Listed(d.skies, kSkies.size(), kSkies, true) + "\n";
    out += "    wind: " + Listed(d.winds, forecast::kWindNames.size(), forecast::kWindNames, false) + "\n";
    const std::vector<forecast::LinePhrases> phrases = forecast::PhrasesOfRule(rule);
    for (size_t i = 0; i < d.screen.size(); ++i) {
        std::string line = Padded("  " + Trimmed(d.screen[i]), 56);
        if (phrases[i].conditional) line += "(on a condition: not scored)";
        for (Part part : PartsOf(phrases[i])) line += std::string(NameOf(part)) + " ";
        out += Trimmed(line) + "\n";
    }
    if (!d.printer.empty()) {
        out += "    printed:\n";
        for (const std::string& line : d.printer) out += "  " + Trimmed(line) + "\n";
    }
    return out;
}

ordered_json Json(int rule, const forecast::RuleDescription& d) {
    const std::vector<forecast::LinePhrases> phrases = forecast::PhrasesOfRule(rule);
    ordered_json lines = ordered_json::array();
    for (size_t i = 0; i < d.screen.size(); ++i) {
        ordered_json parts = ordered_json::array();
        for (Part part : PartsOf(phrases[i])) parts.push_back(NameOf(part));
        lines.push_back({{"text", d.screen[i]},
                         {"phrases", phrases[i].phrases},
                         {"conditional", phrases[i].conditional},
                         {"verifiedBy", parts}});
    }
    return {{"rule", rule},
            {"band", d.band},
            {"notFalling", d.notFalling},
            {"belowForty", d.belowForty},
            {"sky", d.skies},
            {"wind", d.winds},
            {"lines", lines},
            {"printed", d.printer.empty() ? ordered_json(nullptr) : ordered_json(d.printer)}};
}

int ListRules(const RulesOptions& o, const Streams& io) {
    std::vector<int> rules = o.rules;
    if (rules.empty())
        for (int rule = 1; rule <= forecast::kRuleCount; ++rule) rules.push_back(rule);
    ordered_json json = ordered_json::array();
    std::string text;
    for (int rule : rules) {
        const std::optional<forecast::RuleDescription> d = forecast::DescribeRule(rule);
        if (o.json) json.push_back(Json(rule, *d));
        else text += (text.empty() ? "" : "\n") + Text(rule, *d);
    }
    if (o.json) io.out << json.dump(2) << "\n";
    else io.out << text;
    return kSuccess;
}

}  // namespace

void AddRulesCommand(CLI::App& app) {
    auto o = std::make_shared<RulesOptions>();
    CLI::App* sub = app.add_subcommand("rules", "The program's forecast rules, as the scorecard names them");
    sub->add_option("RULE", o->rules, "Rule numbers to list (default: all)")
        ->check(CLI::Range(1, forecast::kRuleCount).description(""))
        ->type_name("1-" + std::to_string(forecast::kRuleCount));
    sub->add_flag("--json", o->json, "Write JSON instead of text");
    SetAction(*sub, [o](const Streams& io) { return ListRules(*o, io); });
    sub->footer(
        "The rules are looked at in order within the barometer's band (the millibars,\n"
        "or the inches converted); every rule that matches the sky and the wind adds its\n"
        "lines, and a rule marked 'rising or steady' is skipped while the barometer\n"
        "falls. Beside each line, the part of the weather 'nimbrel-data score' verifies\n"
        "it by; a line that holds only on a condition is not scored. The temperature\n"
        "entered stands as t.\n");
}

}  // namespace nimbrel::companion
