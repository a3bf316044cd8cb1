#include "nimbrel-data/sun/sun_command.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "nimbrel-data/common/conventions.h"
#include "nimbrel-data/sun/place_file.h"
#include "nimbrel-data/sun/sun_day.h"

namespace nimbrel::companion {

namespace {

using nlohmann::ordered_json;
using sun::LocalTime;
using sun::Passage;
using sun::Place;
using sun::SunDay;

struct SunOptions {
    double latitude = 0;
    double longitude = 0;
    CLI::Option* latitudeOption = nullptr;
    std::string date;
    std::string month;
    std::string zone;
    bool save = false;
    bool json = false;
};

// What is shown instead of a time for an event that does not happen.
std::string NoEvent(Passage passage, const SunDay& day, bool twilight) {
    if (passage == Passage::AlwaysBelow) return "polar night";
    return twilight && day.sun != Passage::AlwaysAbove ? "white night" : "polar day";
}

std::string PassageText(Passage passage, const SunDay& day, bool twilight) {
    if (passage == Passage::RisesAndSets) return twilight ? "dawn and dusk" : "rises and sets";
    return NoEvent(passage, day, twilight);
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string Clock(int hour, int minute) { return TwoDigits(hour) + ":" + TwoDigits(minute); }

// "2026-06-22T00:04+00:00"
std::string IsoTime(const LocalTime& time) {
    const int offset = std::abs(time.utcOffsetSeconds) / 60;
    return values::IsoDate(time.date) + "T" + Clock(time.hour, time.minute) + (time.utcOffsetSeconds < 0 ? "-" : "+") +
           Clock(offset / 60, offset % 60);
}

// "52.5200° N, 13.4050° E"
std::string Coordinates(Place place) {
    return Fixed(std::abs(place.latitude), 4) + "\u00B0 " + (place.latitude < 0 ? "S" : "N") + ", " +
           Fixed(std::abs(place.longitude), 4) + "\u00B0 " + (place.longitude < 0 ? "W" : "E");
}

struct Event {
    const char* label;    // in the day's list
    const char* heading;  // in the month table
    const char* jsonName;
    const std::optional<LocalTime>* time;
    Passage passage;
    bool twilight;
};

std::vector<Event> Events(const SunDay& day) {
    return {{"civil dawn", "civil dawn", "civilDawn", &day.dawn, day.twilight, true},
            {"sunrise", "sunrise", "sunrise", &day.sunrise, day.sun, false},
            {"solar noon", "noon", "solarNoon", nullptr, Passage::RisesAndSets, false},
            {"sunset", "sunset", "sunset", &day.sunset, day.sun, false},
            {"civil dusk", "civil dusk", "civilDusk", &day.dusk, day.twilight, true}};
}

const LocalTime* TimeOf(const Event& event, const SunDay& day) {
    if (event.time == nullptr) return &day.noon;
    return event.time->has_value() ? &**event.time : nullptr;
}

std::string DayLength(const SunDay& day) { return Clock(day.dayLengthMinutes / 60, day.dayLengthMinutes % 60); }

// Days from the date of `day` to the event: -1, 0 or 1 (0 too for an event that does not happen).
int OffsetOf(const Event& event, const SunDay& day) {
    const LocalTime* time = TimeOf(event, day);
    return time == nullptr ? 0 : sun::DayOffset(day.date, *time);
}

// The event as the day's list shows it ("00:04 (next day)"), or as the month table does ("00:04 +1").
std::string EventText(const Event& event, const SunDay& day, bool table) {
    const LocalTime* time = TimeOf(event, day);
    if (time == nullptr) return NoEvent(event.passage, day, event.twilight);
    const std::string clock = Clock(time->hour, time->minute);
    switch (OffsetOf(event, day)) {
        case 0: return clock;
        case 1: return clock + (table ? " +1" : " (next day)");
        default: return clock + (table ? " -1" : " (day before)");
    }
}

std::string Heading(const std::string& when, Place place) {
    return when + " at " + Coordinates(place) + ", time zone " + Printable(sun::ZoneName()) + "\n";
}

void PrintDay(std::ostream& output, const SunDay& day, Place place) {
    std::string out = Heading(values::IsoDate(day.date), place);
    for (const Event& event : Events(day)) out += Padded(event.label, 13) + EventText(event, day, false) + "\n";
    out += Padded("day length", 13) + DayLength(day) + "\n";
    output << out;
}

void PrintMonth(std::ostream& output, const std::vector<SunDay>& days, Place place) {
    const values::CivilDate first = days.front().date;
    std::string out = Heading(values::IsoDate(first).substr(0, 7), place);
    out += Padded("date", 12);
    for (const Event& event : Events(days.front())) out += Padded(event.heading, 12);
    out += "length\n";  // of the day; the table keeps within 80 columns
    bool marked = false;
    for (const SunDay& day : days) {
        out += values::IsoDate(day.date) + "  ";
        for (const Event& event : Events(day)) {
            marked = marked || OffsetOf(event, day) != 0;
            out += Padded(EventText(event, day, true), 12);
        }
        out += DayLength(day) + "\n";
    }
    if (marked) out += "+1: on the next day, -1: on the day before\n";
    output << out;
}

ordered_json DayJson(const SunDay& day) {
    ordered_json json;
    json["date"] = values::IsoDate(day.date);
    for (const Event& event : Events(day)) {
        const LocalTime* time = TimeOf(event, day);
        if (time == nullptr) {
            json[event.jsonName] = nullptr;
            continue;
        }
        json[event.jsonName] = {{"time", Clock(time->hour, time->minute)},
                                {"dayOffset", sun::DayOffset(day.date, *time)},
                                {"iso", IsoTime(*time)}};
    }
    json["dayLength"] = DayLength(day);
    json["dayLengthMinutes"] = day.dayLengthMinutes;
    json["sun"] = PassageText(day.sun, day, false);
    json["twilight"] = PassageText(day.twilight, day, true);
    return json;
}

void PrintJson(std::ostream& output, const std::vector<SunDay>& days, Place place, bool month) {
    ordered_json json;
    if (month) json["month"] = values::IsoDate(days.front().date).substr(0, 7);
    json["latitude"] = place.latitude;
    json["longitude"] = place.longitude;
    json["timeZone"] = sun::ZoneName();
    if (month) {
        json["days"] = ordered_json::array();
        for (const SunDay& day : days) json["days"].push_back(DayJson(day));
    } else {
        json.update(DayJson(days.front()));
    }
    output << json.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
}

// The place from the command line (stored too with --save, with the zone of --tz or else the system's) or from the
// place file.
std::optional<Place> ChoosePlace(const SunOptions& options, const Streams& io) {
    const std::string path = sun::PlaceFilePath();
    if (options.latitudeOption->count() > 0) {
        Place place{options.latitude, options.longitude, {}};
        if (const std::string problem = sun::PlaceProblem(place); !problem.empty()) {
            Complain(io, "sun: " + problem);
            return std::nullopt;
        }
        if (!options.save) return place;
        place.zone = options.zone.empty() ? sun::StorableZoneName() : options.zone;
        if (path.empty()) {
            Complain(io, "sun: cannot --save: neither XDG_CONFIG_HOME nor HOME names a folder");
            return std::nullopt;
        }
        if (const std::string problem = sun::WritePlace(path, place); !problem.empty()) {
            Complain(io, "sun: " + problem);
            return std::nullopt;
        }
        return place;
    }
    const sun::PlaceRead read = path.empty() ? sun::PlaceRead{std::nullopt, true, 0, {}} : sun::ReadPlace(path);
    if (read.missing) {
        Complain(io, "sun: no place: give --lat and --lon (add --save to keep them for next time)");
    } else if (!read.place) {
        Complain(io, path, read.line, read.problem);
    }
    return read.place;
}

int RunSun(const SunOptions& options, const Streams& io) {
    if (!options.zone.empty() && !sun::KnownZone(options.zone)) {
        Complain(io, "sun: " + sun::UnknownZone(options.zone));
        return kRefused;
    }
    std::optional<values::CivilDate> date;
    if (!options.month.empty() && !(date = values::ParseMonth(options.month))) {
        Complain(io, "sun: --month " + options.month + " is not a month: YYYY-MM, such as 2026-03");
        return kRefused;
    }
    if (!options.date.empty() && !(date = values::ParseDate(options.date))) {
        Complain(io, "sun: --date " + options.date + " is not a date: YYYY-MM-DD, such as 2026-03-29");
        return kRefused;
    }
    const std::optional<Place> place = ChoosePlace(options, io);
    if (!place) return kRefused;
    // The zone of --tz, else the stored place's, else the system's.
    std::unique_ptr<sun::ZoneInForce> zone;
    if (const std::string& name = options.zone.empty() ? place->zone : options.zone; !name.empty())
        zone = std::make_unique<sun::ZoneInForce>(name);
    if (!date) date = sun::Today();

    std::vector<SunDay> days;
    const int count = options.month.empty() ? 1 : values::DaysInMonth(date->year, date->month);
    for (int d = 0; d < count; ++d) {
        days.push_back(sun::SunDayAt({date->year, date->month, date->day + d}, place->latitude, place->longitude));
    }
    if (options.json) {
        PrintJson(io.out, days, *place, !options.month.empty());
    } else if (options.month.empty()) {
        PrintDay(io.out, days.front(), *place);
    } else {
        PrintMonth(io.out, days, *place);
    }
    return kSuccess;
}

}  // namespace

void AddSunCommand(CLI::App& app) {
    auto options = std::make_shared<SunOptions>();
    CLI::App* sub = app.add_subcommand("sun", "Sunrise, sunset, solar noon, day length and civil twilight");
    sub->footer(
        "Times are local, 24-hour HH:MM, by the NOAA solar calculator equations. Dawn and\n"
        "dusk are civil twilight, the sun 6 degrees below the horizon. An event past\n"
        "midnight is marked as on the next day. 'polar day' and 'polar night' stand where\n"
        "the sun does not set or rise, 'white night' where it does not sink 6 degrees\n"
        "below the horizon. Without --lat and --lon, the place stored by --save is used\n"
        "($XDG_CONFIG_HOME/nimbrel/place, by default ~/.config/nimbrel/place), in the\n"
        "time zone stored with it unless --tz is given.\n");
    options->latitudeOption =
        sub->add_option("--lat", options->latitude, "Latitude in decimal degrees, north positive (-90 to 90)")
            ->type_name("DEGREES");
    CLI::Option* longitude =
        sub->add_option("--lon", options->longitude, "Longitude in decimal degrees, east positive (-180 to 180)")
            ->type_name("DEGREES");
    options->latitudeOption->needs(longitude);
    longitude->needs(options->latitudeOption);
    CLI::Option* date = sub->add_option("--date", options->date, "The day (default: today)")->type_name("YYYY-MM-DD");
    sub->add_option("--month", options->month, "A table of every day of the month")
        ->type_name("YYYY-MM")
        ->excludes(date);
    sub->add_option("--tz", options->zone, "Time zone, an IANA name such as Europe/Berlin (default: the system's)")
        ->type_name("ZONE");
    sub->add_flag("--save", options->save,
                  "Store --lat and --lon, with the zone of --tz (else the system's), for later runs without them")
        ->needs(options->latitudeOption);
    sub->add_flag("--json", options->json, "Write JSON instead of text");
    SetAction(*sub, [options](const Streams& io) { return RunSun(*options, io); });
}

}  // namespace nimbrel::companion
