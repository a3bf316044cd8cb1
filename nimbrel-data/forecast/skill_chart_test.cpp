#include "nimbrel-data/forecast/skill_chart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/testing/golden.h"

namespace nimbrel::companion {
namespace {

MonthScore Month(int year, int month, std::optional<double> heidke, std::optional<double> pod) {
    MonthScore m{year, month, {}};
    m.precipitation.climatology.score = heidke;
    m.precipitation.pod = pod;
    return m;
}

// A month better than climatology, one worse, one below -1, one the score cannot be formed for, a perfect one and
// one a half column short of nothing; hit rates from none to all.
const std::vector<MonthScore> kMonths = {
    Month(2025, 11, 0.211, 0.6), Month(2025, 12, -0.53, 0.0125),
    Month(2026, 1, -1.6, 0),     Month(2026, 2, std::nullopt, std::nullopt),
    Month(2026, 3, 1, 1),        Month(2026, 4, 0.01, 0.006),
};

std::string WithoutEscapes(std::string text) {
    for (size_t at = text.find('\x1b'); at != std::string::npos; at = text.find('\x1b', at))
        text.erase(at, text.find('m', at) + 1 - at);
    return text;
}

TEST(SkillChart, DrawsTheHeidkeScoreEitherSideOfZeroAndTheHitRate) {
    const std::string plain = SkillChart(kMonths, false);
    testing::ExpectGolden("skill_by_month.txt", plain);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    for (const std::string line : {"2025-12", "2026-01"}) EXPECT_NE(plain.find(line), std::string::npos) << line;

    const std::string coloured = SkillChart(kMonths, true);
    EXPECT_NE(coloured.find("\x1b[92m"), std::string::npos);  // better than climatology
    EXPECT_NE(coloured.find("\x1b[91m"), std::string::npos);  // worse
    EXPECT_NE(coloured.find("\x1b[94m"), std::string::npos);  // the hit rate
    EXPECT_EQ(WithoutEscapes(coloured), plain);
}

TEST(SkillChart, NothingWithoutMonths) { EXPECT_EQ(SkillChart({}, true), ""); }

}  // namespace
}  // namespace nimbrel::companion
