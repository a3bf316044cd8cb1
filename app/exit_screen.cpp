#include "app/exit_screen.h"

#include "kit/maker.h"

#include <cmath>
#include <span>
#include <string_view>

namespace nimbrel::app {

namespace {

using Saying = std::span<const std::string_view>;

// Every line starts with two blanks; a remark after a saying stands in angle brackets.
constexpr std::string_view kSaying1[] = {
    "  Written in 1953 by Orval T. Brinkerhoff, columnist of the Millbrook Courier:",
    "  \"Within ten years the daily weather report will name the exact",
    "  time of day. You will hear, for instance: freezing rain will",
    "  begin at 2:15 this afternoon and end at 5:40 this evening. Or:",
    "  six inches of snow will start to fall at 9:30 tonight and go",
    "  on until 3:45 tomorrow morning. And the weather will keep to",
    "  that schedule, minute for minute, because the forecasts will",
    "  rest on a complex electronic system of reporting and analysing",
    "  the data from every corner of the land. Such forecasts will",
    "  rarely, if ever, be wrong.\"",
};
constexpr std::string_view kSaying2[] = {"  Fish bite best just before a rain."};
constexpr std::string_view kSaying3[] = {"  When dolphins sport and play, bad weather is on its way."};
constexpr std::string_view kSaying4[] = {"  Bubbles rising over calm water mean rain is on the way."};
constexpr std::string_view kSaying5[] = {"  When the well gives muddy water, a storm is coming."};
constexpr std::string_view kSaying6[] = {
    "  Foam along the river bank means a storm before long.",
    "  <Most of that foam is really pollution.>",
};
constexpr std::string_view kSaying7[] = {"  Rain before seven, clear by eleven."};
constexpr std::string_view kSaying8[] = {"  The sharper the blast, the sooner it's past."};
constexpr std::string_view kSaying9[] = {"  No weather is ill if the wind be still."};
constexpr std::string_view kSaying10[] = {
    "  Rainbow to windward, foul falls the day;",
    "  Rainbow to leeward, damp runs away.",
};
constexpr std::string_view kSaying11[] = {"  The more snow in the winter, the healthier the season."};
constexpr std::string_view kSaying12[] = {"  Snow that comes down dry will lie on the ground."};
constexpr std::string_view kSaying13[] = {"  Goats leave the high ground and look for shelter before a storm."};
constexpr std::string_view kSaying14[] = {"  Sheep turning their backs to the wind are a sign of snow."};
constexpr std::string_view kSaying15[] = {"  Oxen that turn up their noses and sniff the air foretell hail."};
constexpr std::string_view kSaying16[] = {"  Oxen licking their hair the wrong way mean rain or snow is near."};
constexpr std::string_view kSaying17[] = {"  A dog that rolls and scratches, or will not touch its meat, means rain."};
constexpr std::string_view kSaying18[] = {"  Dogs howling more than usual mean a thunderstorm is coming."};
constexpr std::string_view kSaying19[] = {
    "  A cat curled up with her head tucked under means rain, and rain, and rain."};
constexpr std::string_view kSaying20[] = {"  When the cats hide under the bed, snow is on the way."};
constexpr std::string_view kSaying21[] = {"  Restless rats, mice and chipmunks mean a storm is brewing."};
constexpr std::string_view kSaying22[] = {"  Moles throwing up more dirt than usual mean rain."};
constexpr std::string_view kSaying23[] = {"  Dolphins frolicking around a ship tell the sailors that rain is coming."};
constexpr std::string_view kSaying24[] = {"  Fish swim upstream and catfish jump like trout before a rain."};
constexpr std::string_view kSaying25[] = {"  Grey snails crossing your path mean grey clouds and plenty of moisture."};
constexpr std::string_view kSaying26[] = {"  The louder the frog, the more the rain."};
constexpr std::string_view kSaying27[] = {"  When spiders spin more complex webs, clearing weather is ahead."};
constexpr std::string_view kSaying28[] = {
    "  The cricket thermometer: count the chirps in one minute. 72 chirps means",
    "  60 degrees F; add one degree F for every four chirps more, and take away",
    "  one degree F for every four chirps fewer.",
    "  <Crickets are cold-blooded, so the temperature of the air sets the speed",
    "  of everything they do, their chirping included.>",
};
constexpr std::string_view kSaying29[] = {
    "  A ring around the moon means wet weather soon.",
    "  <The ring is ice crystals in high clouds running ahead of a nearby storm.>",
};
constexpr std::string_view kSaying30[] = {
    "  When asses hang their ears low and rub against a pine tree, rain is near."};
constexpr std::string_view kSaying31[] = {"  A June that is mild and damp never made a farmer poor."};
constexpr std::string_view kSaying32[] = {"  A month that comes in good will go out bad."};
constexpr std::string_view kSaying33[] = {"  Plant no corn until the oak leaf is bigger than a squirrel's ear."};
constexpr std::string_view kSaying34[] = {
    "  Heat lost = (10.45 + 10 x SQRT(v) - v) x (33 - t), or, in plain words: brrr!",
};
constexpr std::string_view kSaying35[] = {
    "  A hot, healthy compost pile prevents a great deal of waste",
    "  and pays you back many times over in the garden.",
};

constexpr Saying kSayingList[kSayingCount] = {
    kSaying1,  kSaying2,  kSaying3,  kSaying4,  kSaying5,  kSaying6,  kSaying7,  kSaying8,  kSaying9,
    kSaying10, kSaying11, kSaying12, kSaying13, kSaying14, kSaying15, kSaying16, kSaying17, kSaying18,
    kSaying19, kSaying20, kSaying21, kSaying22, kSaying23, kSaying24, kSaying25, kSaying26, kSaying27,
    kSaying28, kSaying29, kSaying30, kSaying31, kSaying32, kSaying33, kSaying34, kSaying35,
};

}  // namespace

int SayingNumber(double r) {
    constexpr int lo = 1;
    constexpr int hi = kSayingCount;
    int n = static_cast<int>(std::floor((hi - lo + 1) * r + lo));
    // r is below 1, so n stays within lo..hi; the clamp only guards a source that ever returned 1.
    return n < lo ? lo : (n > hi ? hi : n);
}

void ExitScreen(console::Console& con) {
    console::Screen& s = con.screen;
    s.Color(console::Colour::Cyan, console::Colour::Black, console::Colour::Black);
    s.Clear();
    s.Line();
    s.Line(" Thank you for using Nimbrel!");
    s.Line();
    s.Line();
    // The maker's block; both telephone numbers begin in column 52.
    const std::vector<std::string> address = kit::MakerAddress(" ");
    s.Line(address[0]);
    s.Write(address[1]);
    s.Tab(43);
    s.Line("Phone:   " + std::string(kit::kMakerPhone));
    s.Write(address[2]);
    s.Tab(45);
    s.Line("BBS:   " + std::string(kit::kMakerBoard));
    s.Line();
    con.random.Seed(con.clock.SecondsSinceMidnight());
    s.Color(console::Colour::Green);
    s.Line("  And remember these (sometimes) wise words...");
    s.Line();
    s.Color(console::Colour::Yellow);
    for (std::string_view line : kSayingList[SayingNumber(con.random.Next()) - 1]) s.Line(line);
    // Whatever the system writes after the program ends comes in its usual colours.
    s.Color(console::Colour::LightGrey);
}

}  // namespace nimbrel::app
