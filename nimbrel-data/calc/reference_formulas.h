#pragma once
// Today's published formulas, set beside the program's own calculators. Temperatures in degrees F unless a name
// says Celsius; each formula's source is named beside it.
#include <optional>
#include <string_view>

namespace nimbrel::companion::calc {

// Wind chill temperature index, US National Weather Service and Meteorological Service of Canada, 2001:
// 35.74 + 0.6215 T - 35.75 V^0.16 + 0.4275 T V^0.16 (T in F, V in mph). Defined at 50 F and below with a wind
// above 3 mph; nothing otherwise.
inline constexpr std::string_view kWindChillSource = "NWS/MSC wind chill temperature index (2001)";
std::optional<double> WindChillIndex(double tempF, double mph);

// Saturation vapour pressure over water in hPa, Magnus form with the coefficients of the WMO Guide to Instruments
// and Methods of Observation (WMO-No. 8): 6.112 exp(17.62 t / (243.12 + t)), t in C.
double SaturationVapourPressure(double celsius);
// The dew point in C for a vapour pressure `hPa` > 0: the Magnus form solved for t.
double DewPointFromVapourPressure(double hPa);

// Vapour pressure in hPa from a psychrometer's readings (C) at pressure `hPa`: e = E(wet) - A p (dry - wet), with
// the WMO-No. 8 coefficient of a ventilated (Assmann) psychrometer, A = 6.53e-4 (1 + 0.000944 wet) per C.
// At a large depression this falls to 0 or below: no vapour is left by the equation.
inline constexpr std::string_view kPsychrometerSource =
    "psychrometric equation, WMO-No. 8 (Magnus form, ventilated psychrometer)";
double PsychrometricVapourPressure(double dryC, double wetC, double hPa);

inline constexpr double kStandardPressureHpa = 1013.25;

// Heat index in F for the air temperature and the relative humidity in percent, as the NWS works it out: the
// simple formula (the temperature averaged with 61 + 1.2 (T - 68) + 0.094 RH) is worked out first; when its result
// averaged with the temperature is less than 80 F, it stands; otherwise the Rothfusz regression, with its
// adjustments for humidity below 13 % (80 to 112 F) and above 85 % (80 to 87 F).
inline constexpr std::string_view kHeatIndexSource = "NWS heat index (Rothfusz regression, with adjustments)";
double HeatIndex(double tempF, double humidityPercent);

// Height of the cloud base in feet from the spread of temperature and dew point: spread (F) / 4.4 x 1000, about
// 400 feet for each degree C (FAA, Pilot's Handbook of Aeronautical Knowledge).
inline constexpr std::string_view kCloudBaseSource = "FAA: dew-point spread (F) / 4.4 x 1000 ft";
double CloudBaseFromSpread(double spreadF);

// The wet-bulb temperature in C from the air temperature (C) and the relative humidity (percent), by the fit of
// R. Stull, "Wet-Bulb Temperature from Relative Humidity and Air Temperature", Journal of Applied Meteorology and
// Climatology 50 (2011), 2267-2269, made for sea-level pressure: within about 1 C from 5 to 99 % and -20 to 50 C.
inline constexpr std::string_view kWetBulbSource = "Stull (2011), wet bulb from temperature and relative humidity";
double WetBulbStull(double celsius, double humidityPercent);

}  // namespace nimbrel::companion::calc
