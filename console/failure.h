#pragma once
// Failures and where they go.
//
// Any operation that can fail (a file operation, a printer line, a value stored into a number type too small for
// it) hands a FailureCode and the call site it was raised at to a FailureSink. What the sink does is its own
// affair: when Raise returns, the failed step is abandoned and the caller goes on with its next step; a sink may
// also throw, to leave the caller altogether.
#include <cstdint>
#include <iosfwd>
#include <source_location>

namespace nimbrel::console {

// The kind of a failure, by its number. A failure may carry a number without a name of its own.
enum class FailureCode : int {
    None = 0,  // nothing failed
    DataMismatch = 4,
    Overflow = 6,
    OutOfMemory = 7,
    DivisionByZero = 11,
    LineBufferOverflow = 23,
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    BadFileNumber = 52,
    FileNotFound = 53,
    FileAlreadyOpen = 55,
    DeviceIo = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    BadRecordNumber = 63,
    BadFileName = 64,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    DiskMedia = 72,
    PathFileAccess = 75,
    PathNotFound = 76,
};

// The number of a code.
constexpr int Number(FailureCode code) { return static_cast<int>(code); }
// Writes the number of the code.
std::ostream& operator<<(std::ostream& out, FailureCode code);

// The one place where system errors become failure codes.
[[nodiscard]] FailureCode CodeForErrno(int err);

// A number for a call site, to tell the places of failures apart: the same place always gives the same number.
int LocationNumber(const std::source_location& where);

class FailureSink {
public:
    virtual ~FailureSink() = default;
    // Takes the failure. Returns when the caller is to go on with its next step.
    virtual void Raise(FailureCode code, std::source_location where = std::source_location::current()) = 0;
    // A printout's failure (its job has failed, the rest of it is dropped); Raise, unless the sink tells them apart.
    virtual void RaisePrinterFailure(FailureCode code, std::source_location where = std::source_location::current()) {
        Raise(code, where);
    }
};

// A sink that notes the first failure and goes on with the next step: for work whose failures must reach no trap
// of the program.
class NotingSink : public FailureSink {
public:
    void Raise(FailureCode code, std::source_location = std::source_location::current()) override {
        if (first == FailureCode::None) first = code;
    }
    FailureCode first = FailureCode::None;
};

// Stores a real into a 16-bit whole-number field: rounded to nearest, halves to even. A value outside
// -32768..32767 raises code 6 and yields 0 when the trap goes on with the next step.
int16_t StoreWhole(FailureSink& sink, double value, std::source_location where = std::source_location::current());

}  // namespace nimbrel::console
