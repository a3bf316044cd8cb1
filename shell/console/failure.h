#pragma once
// Failures and the traps that handle them.
//
// Any operation that can fail (a file operation, a printer line, a value stored into a number type too small for
// it) hands a FailureCode and the LocationNumber of its call site to the trap in force (FailureSink::Raise). The
// trap's outcome decides what runs next: Raise returns for "next step", and throws Navigate for the other three
// outcomes, to be caught only by the loop that owns that place.
#include <cstdint>
#include <source_location>

namespace nimbrel::shell {

using FailureCode = int;

namespace code {
inline constexpr FailureCode kDataMismatch = 4;
inline constexpr FailureCode kOverflow = 6;
inline constexpr FailureCode kOutOfMemory = 7;
inline constexpr FailureCode kDivisionByZero = 11;
inline constexpr FailureCode kLineBufferOverflow = 23;
inline constexpr FailureCode kDeviceTimeout = 24;
inline constexpr FailureCode kDeviceFault = 25;
inline constexpr FailureCode kOutOfPaper = 27;
inline constexpr FailureCode kBadFileNumber = 52;
inline constexpr FailureCode kFileNotFound = 53;
inline constexpr FailureCode kFileAlreadyOpen = 55;
inline constexpr FailureCode kDeviceIo = 57;
inline constexpr FailureCode kDiskFull = 61;
inline constexpr FailureCode kInputPastEnd = 62;
inline constexpr FailureCode kBadRecordNumber = 63;
inline constexpr FailureCode kBadFileName = 64;
inline constexpr FailureCode kDeviceUnavailable = 68;
inline constexpr FailureCode kPermissionDenied = 70;
inline constexpr FailureCode kDiskNotReady = 71;
inline constexpr FailureCode kDiskMedia = 72;
inline constexpr FailureCode kPathFileAccess = 75;
inline constexpr FailureCode kPathNotFound = 76;
}  // namespace code

// The one place where system errors become failure codes.
FailureCode CodeForErrno(int err);

// The number shown on the error screen for a call site: the same place always gives the same number.
int LocationNumber(const std::source_location& where);

enum class Trap { Main, Printer, Listing };

// Where a trap sends the program when it does not simply go on with the next step.
enum class Destination { MainMenu, DayEntry, LogMenu };

// Thrown by Raise; caught only by the main menu loop, the add-a-day loop and the LogMenu loop.
struct Navigate {
    Destination to;
};

class FailureSink {
public:
    virtual ~FailureSink() = default;
    // Hands the failure to the trap in force. Returns when the outcome is "next step"; otherwise throws Navigate.
    virtual void Raise(FailureCode code, std::source_location where = std::source_location::current()) = 0;
    // A printout's failure (its job has failed, the rest of it is dropped); Raise, unless the sink tells them apart.
    virtual void RaisePrinterFailure(FailureCode code, std::source_location where = std::source_location::current()) {
        Raise(code, where);
    }
};

// A sink that notes the first failure and goes on with the next step: for work whose failures must reach no trap.
class NotingSink : public FailureSink {
public:
    void Raise(FailureCode code, std::source_location = std::source_location::current()) override {
        if (first == 0) first = code;
    }
    FailureCode first = 0;  // 0 while nothing failed
};

// Stores a real into a 16-bit whole-number field: rounded to nearest, halves to even. A value outside
// -32768..32767 raises code 6 and yields 0 when the trap goes on with the next step.
int16_t StoreWhole(FailureSink& sink, double value, std::source_location where = std::source_location::current());

}  // namespace nimbrel::shell
