#include "console/clock.h"

#include <sys/time.h>
#include <cstring>
#include <ctime>

namespace nimbrel::console {

Date SystemClock::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

double SystemClock::SecondsSinceMidnight() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_usec / 1e6;
}

void Random::Seed(double seed) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);
    std::seed_seq seq{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
    engine_.seed(seq);
}

double Random::Next() { return engine_() / 4294967296.0; }  // 32 random bits: always below 1

}  // namespace nimbrel::console
