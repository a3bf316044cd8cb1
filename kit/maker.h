#pragma once
// The maker of the program, named once. The screens and printouts that show the maker compose their lines from
// these, each in its own layout.
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::kit {

inline constexpr std::string_view kMakerName = "Nimbrel Weatherworks";
inline constexpr std::string_view kMakerStreet = "14 Cedar Hollow Road";
inline constexpr std::string_view kMakerTown = "Millbrook";
inline constexpr std::string_view kMakerState = "OH";
inline constexpr std::string_view kMakerZip = "43999";
inline constexpr std::string_view kMakerPhone = "(555) 013-2748";
inline constexpr std::string_view kMakerBoard = "(555) 013-2750";  // the bulletin board
inline constexpr std::string_view kMakerMail = "weatherworks@millbrook.example";

// "Millbrook, OH": the town and its state.
inline std::string MakerTownAndState() { return std::string(kMakerTown) + ", " + std::string(kMakerState); }

// The postal address, one line each after `indent`: the name, the street, and the town with its state and zip.
inline std::vector<std::string> MakerAddress(std::string_view indent) {
    const std::string in(indent);
    return {in + std::string(kMakerName), in + std::string(kMakerStreet),
            in + MakerTownAndState() + " " + std::string(kMakerZip)};
}

}  // namespace nimbrel::kit
