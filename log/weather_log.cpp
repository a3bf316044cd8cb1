#include "log/weather_log.h"

namespace nimbrel::weatherlog {

shell::MenuEntry WeatherLog(shell::Console&, shell::State&) { return shell::MenuEntry::Top; }
shell::MenuEntry ResumeAtDayEntry(shell::Console&, shell::State&) { return shell::MenuEntry::Top; }

}  // namespace nimbrel::weatherlog
