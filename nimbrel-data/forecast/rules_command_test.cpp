#include "nimbrel-data/forecast/rules_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "nimbrel-data/testing/run_command.h"

namespace nimbrel::companion {
namespace {

using testing::CommandRun;

TEST(RulesCommand, EachRuleWithWhatItNeedsAndHowItsLinesAreVerified) {
    const CommandRun run = testing::RunCommand(AddRulesCommand, "rules", {"10", "33"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "R10  band 2 (1016 to 1022 mb), any tendency\n"
              "    sky: 3 low clouds\n"
              "    wind: S, SE, SW\n"
              "      Precipitation possible within 12 hours            precipitation\n"
              "      The temperature is t degrees\n"
              "      Slowly rising temperatures up to approx t+5       temperature\n"
              "    printed:\n"
              "      Precipitation possible within 12 hours\n"
              "      The temperature is t degrees\n"
              "      Slowly rising temperatures\n"
              "\n"
              "R33  band 4 (1008 mb and below), any tendency\n"
              "    sky: 1 clear, 2 high clouds\n"
              "    wind: S, W, SW\n"
              "      Increasing clouds                                 sky\n"
              "      If barometer falls for the next 6 hours, then\n"
              "      80 % chance of precip                             (on a condition: not scored)\n");

    const CommandRun all = testing::RunCommand(AddRulesCommand, "rules", {"--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    const nlohmann::json rules = nlohmann::json::parse(all.out);
    ASSERT_EQ(rules.size(), 38u);
    const nlohmann::json& r13 = rules[12];
    EXPECT_EQ(r13["rule"], 13);
    EXPECT_EQ(r13["band"], 3);
    EXPECT_EQ(r13["notFalling"], true);
    EXPECT_EQ(r13["belowForty"], true);
    EXPECT_EQ(r13["sky"], nlohmann::json::array({1}));
    EXPECT_EQ(r13["wind"], nlohmann::json::array({1, 4, 6, 8}));
    EXPECT_EQ(r13["lines"][0], nlohmann::json::parse(R"({"text":"    Clear or scattered clouds","phrases":[1],
                                                         "conditional":false,"verifiedBy":["sky"]})"));
    EXPECT_TRUE(r13["printed"].is_null());

    EXPECT_EQ(testing::RunCommand(AddRulesCommand, "rules", {"39"}).status, 2);
}

}  // namespace
}  // namespace nimbrel::companion
