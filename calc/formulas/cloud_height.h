#pragma once
// The height of the cloud base from the wet-bulb depression, and the family of clouds found there.
#include <cstdint>
#include <string_view>

namespace nimbrel::calc {

// Feet from the ground to the cloud base: 227 feet for every degree F of wet-bulb depression, rounded.
int16_t CloudBaseFeet(int depressionF);

// The line naming the clouds at `feet`: fog below 10 feet, then Stratus, Alto and Cirrus. Empty at exactly 6500
// or 20000 feet, where no family is named.
std::string_view CloudFamilyLine(int feet);

}  // namespace nimbrel::calc
