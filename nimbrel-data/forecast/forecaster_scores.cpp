#include "nimbrel-data/forecast/forecaster_scores.h"

namespace nimbrel::companion {

std::optional<double> Ratio(double part, double whole) {
    return whole > 0 ? std::optional<double>(part / whole) : std::nullopt;
}

void Contingency::Add(bool forecast, bool came) {
    ++(forecast ? (came ? hits : falseAlarms) : (came ? misses : correctNegatives));
}

std::optional<double> Contingency::PercentCorrect() const {
    const std::optional<double> share = Ratio(hits + correctNegatives, Verified());
    return share ? std::optional<double>(*share * 100) : std::nullopt;
}
std::optional<double> Contingency::Pod() const { return Ratio(hits, hits + misses); }
std::optional<double> Contingency::Far() const { return Ratio(falseAlarms, hits + falseAlarms); }
std::optional<double> Contingency::Csi() const { return Ratio(hits, hits + misses + falseAlarms); }

void HeidkeTally::Add(bool correct, bool came, double reference) {
    ++entries_;
    correct_ += correct;
    expected_ += came ? reference : 1 - reference;
}

Skill HeidkeTally::Result() const {
    Skill skill{entries_, std::nullopt};
    if (entries_ > expected_) skill.score = (correct_ - expected_) / (entries_ - expected_);
    return skill;
}

void BrierTally::Add(double probability, bool came) {
    ++entries_;
    const double outcome = came ? 1 : 0;
    sum_ += (probability - outcome) * (probability - outcome);
}

}  // namespace nimbrel::companion
