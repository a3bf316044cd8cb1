#pragma once
// The printer as the system print spooler: one `lp` job per printout, lines written as UTF-8 ending in CR LF.
//
// The job starts at the printout's first line: `lp`, found on PATH, runs without a shell, its input the lines and
// its output and error thrown away. `lp` not found or not startable: code 68; a job refused or broken off (lp gone,
// or ending with a failure): code 25 at the line where it shows. Once a job has failed, its further lines fail the
// same way without starting another job, until the printout ends. A spooler that takes no more of a job, or does
// not finish one, within the answer time is a printer that does not answer: code 24, the job stopped. SIGPIPE never
// ends the program.
#include <chrono>
#include <string_view>

#include <sys/types.h>

#include "shell/console/printer.h"

namespace nimbrel::shell::platform {

class SpoolerPrinter : public PrinterBackend {
public:
    static constexpr std::chrono::milliseconds kAnswerTime{20000};

    explicit SpoolerPrinter(std::chrono::milliseconds answerTime = kAnswerTime);
    // Ends a job left open.
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

    FailureCode PrintLine(std::string_view line) override;
    // Closes the job's input and waits for `lp`: 25 when it reports a failure. A job whose failure was already
    // raised at one of its lines ends with 0.
    FailureCode EndJob() override;

private:
    FailureCode Start();
    FailureCode Finish();

    std::chrono::milliseconds answerTime_;
    pid_t child_ = -1;
    int input_ = -1;          // the write end of lp's standard input
    FailureCode failed_ = 0;  // the failure of the job in progress, raised already
};

}  // namespace nimbrel::shell::platform
