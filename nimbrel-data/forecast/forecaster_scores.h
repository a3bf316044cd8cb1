#pragma once
// The measures of forecast verification for one forecaster's forecasts of precipitation, added up one forecast at
// a time (so that a journal of any length is scored in constant memory):
//
//   the contingency table  hits, false alarms, misses and correct negatives of the yes/no forecasts
//   percent correct        (hits + correct negatives) / verified x 100
//   POD                    probability of detection: hits / (hits + misses)
//   FAR                    false alarm ratio: false alarms / (hits + false alarms)
//   CSI                    critical success index: hits / (hits + misses + false alarms)
//   Heidke skill score     (C - E) / (N - E) against a reference that gives a probability p of precipitation, over
//                          the N forecasts it can be formed for: C of them came true, and the reference is expected
//                          to get E right (p for a day with precipitation, 1 - p for one without)
//   Brier score            the mean of (probability - outcome)^2 over the forecasts that state a probability
//
// A measure whose division has nothing to divide by is nothing (a Heidke score also when the reference is right
// every time).
#include <optional>

namespace nimbrel::companion {

struct Contingency {
    int hits = 0;              // precipitation forecast, and it came
    int falseAlarms = 0;       // forecast, and it did not come
    int misses = 0;            // not forecast, and it came
    int correctNegatives = 0;  // not forecast, and it did not come

    void Add(bool forecast, bool came);
    int Verified() const { return hits + falseAlarms + misses + correctNegatives; }
    std::optional<double> PercentCorrect() const;
    std::optional<double> Pod() const;
    std::optional<double> Far() const;
    std::optional<double> Csi() const;
};

// part / whole; nothing when whole is not above 0.
std::optional<double> Ratio(double part, double whole);

// A skill score against a reference forecast, over the verified forecasts the reference can be formed for.
struct Skill {
    int entries = 0;
    std::optional<double> score;
};

class HeidkeTally {
public:
    // A forecast that came true or not, on a day that had precipitation or not, and the reference's probability of
    // precipitation for that day (1 or 0 for a reference that says yes or no).
    void Add(bool correct, bool came, double reference);
    Skill Result() const;

private:
    int entries_ = 0;
    double correct_ = 0;
    double expected_ = 0;
};

class BrierTally {
public:
    void Add(double probability, bool came);
    int Entries() const { return entries_; }
    std::optional<double> Score() const { return Ratio(sum_, entries_); }

private:
    int entries_ = 0;
    double sum_ = 0;
};

}  // namespace nimbrel::companion
