#include "calc/formulas/cloud_height.h"

#include "console/number_format.h"

namespace nimbrel::calc {

int16_t CloudBaseFeet(int depressionF) {
    return static_cast<int16_t>(console::RoundHalfEven(static_cast<float>(depressionF) * 1000.0f / 4.4f));
}

std::string_view CloudFamilyLine(int feet) {
    if (feet < 10) return "                   You are in fog, have fun getting to work or school!";
    if (feet < 6500) return "                   These are known as Stratus, (or low) clouds.";
    if (feet > 6500 && feet < 20000) return "                   These are known as Alto, (or middle) clouds.";
    if (feet > 20000) return "           These are known as Cirrus, (or high) clouds - which are rare.";
    return {};
}

}  // namespace nimbrel::calc
