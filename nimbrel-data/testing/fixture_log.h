#pragma once
// The weather log the golden files of export and check are made from: months under both namings, in both unit
// systems and mixed, one with stray bytes after its last day and one with a fault of each kind planted in it,
// beside a file without a year and names that are no month file's.
#include <limits>

#include "nimbrel-data/testing/log_folder.h"

namespace nimbrel::companion::testing {

inline DayRecord WithReserved(DayRecord day, int16_t r1, int16_t r2, int16_t r3) {
    day.reserved1 = r1, day.reserved2 = r2, day.reserved3 = r3;
    return day;
}

inline void LayDownFixtureLog(const LogFolder& dir) {
    dir.Write("NIMB.CFG", "\"Millbrook\",\"IL\",\"y\",\"1\"\r\n");
    dir.WriteDays("NIM-1992.JAN",
                  {Day(1, 34, 21, 30.12f, 28, 25, 0.25f, 'Y', 100), Day(2, 41, 30, 29.92f, 38, 35, 0, 'N', 40),
                   Day(3, 45, 28, 30.3f, 40, 36, 0.1f, 'x', 75)});
    dir.WriteDays("NIM 1991.DEC",
                  {Day(1, 4, -3, 1013.25f, 2, 1, 12.5f, 'N', 90), Day(2, -2, -9, 1021.5f, -4, -5, 3.8f, 'Y', 100)});
    // Mixed: an American day, 700 (entered as millibars, read as inches), a Metric day; then 5 stray bytes.
    dir.WriteDays("NIM-1992.FEB",
                  {Day(1, 38, 22, 30.01f, 30, 27, 0.5f, ',', 60), Day(2, 3, -4, 700.0f, 1, 0, 0, 'N', 20),
                   Day(3, 5, -1, 1008.4f, 3, 2, -1, 'N', -5)},
                  "\x01\x02\x03\x04\x05");
    dir.WriteDays("NIM-92JA.N", {Day(1, 60, 45, 29.5f, 55, 50, 0, 'N', 0)});
    dir.WriteDays("NOYEAR.MAR", {Day(1, 50, 40, 30, 45, 41, 0, 'N', 10)});
    dir.Write("NIMX1992.JAN", "not a month");
    // A fault of each kind: a day number that is not the record's, a barometer no entry takes, a wet bulb above
    // the dry bulb, snow without precipitation, a cloud cover above 100, a reserved field set, precipitation that
    // is no number, a double quote as snow; Escape typed at the snow question is no fault.
    dir.WriteDays("NIM-1993.MAR", {Day(1, 50, 40, 30, 45, 41, 0.2f, '\x1b', 10),
                                   Day(7, 51, 41, 30.1f, 46, 42, 0, 'N', 10), Day(3, 52, 42, 0, 47, 48, 0, 'Y', 120),
                                   WithReserved(Day(4, 53, 43, 30.2f, 48, 44, 0, 'N', 10), 0, 5, 0),
                                   Day(5, 54, 44, 30.3f, 49, 45, std::numeric_limits<float>::quiet_NaN(), 'N', 10),
                                   Day(6, 55, 45, 36.5f, 50, 46, 0.3f, '"', 10)});
}

}  // namespace nimbrel::companion::testing
