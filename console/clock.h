#pragma once
// The date and the time of day, and the seedable random source of the exit screen.
#include <cstdint>
#include <random>

namespace nimbrel::console {

struct Date {
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int year = 2000;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date Today() = 0;
    // Seconds since midnight, local time, with fractions.
    virtual double SecondsSinceMidnight() = 0;
};

// The system clock, local time.
class SystemClock : public Clock {
public:
    Date Today() override;
    double SecondsSinceMidnight() override;
};

// Uniform values in [0, 1) from a seedable generator; the same seed gives the same sequence.
class Random {
public:
    void Seed(double seed);
    double Next();

private:
    std::mt19937 engine_{5489u};
};

}  // namespace nimbrel::console
