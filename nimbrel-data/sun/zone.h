#pragma once
// Time zones by IANA name (Europe/Berlin), read by the C library from the zone files in TZDIR or
// /usr/share/zoneinfo, and local dates and times in the zone in force. The command has one thread, so the zone
// in force is the process's own TZ setting.
#include <cstdint>
#include <string>
#include <string_view>

#include "values/civil_date.h"

namespace nimbrel::companion::sun {

// Whether `name` is a zone the system has: a relative name of letters, digits and "/_+-" naming a zone file.
bool KnownZone(std::string_view name);
// "unknown time zone 'NAME' (an IANA name such as Europe/Berlin)".
std::string UnknownZone(std::string_view name);

// Puts the zone `name` (KnownZone) in force for the lifetime of the object and gives the previous one back.
class ZoneInForce {
public:
    explicit ZoneInForce(const std::string& name);
    ~ZoneInForce();
    ZoneInForce(const ZoneInForce&) = delete;
    ZoneInForce& operator=(const ZoneInForce&) = delete;

private:
    bool hadZone_ = false;
    std::string previous_;
};

// The name of the zone in force: TZ without a leading ':', the zone /etc/localtime leads to, the name in
// /etc/timezone, or "local time".
std::string ZoneName();
// The zone in force as a name to store: ZoneName() when it is a KnownZone, else empty (TZ holding a rule such as
// "EST5EDT4", or no zone the system names).
std::string StorableZoneName();

struct LocalTime {
    values::CivilDate date;
    int hour = 0;
    int minute = 0;
    int utcOffsetSeconds = 0;
};

// The local date and time, to the nearest minute, of `instant` (seconds since 1970-01-01 00:00 UTC).
LocalTime ToLocal(double instant);
// The instant of 12:00 local time on `date`.
double LocalNoon(values::CivilDate date);
// Today's date in the zone in force.
values::CivilDate Today();

}  // namespace nimbrel::companion::sun
