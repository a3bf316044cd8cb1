#pragma once
// The printer as the system print spooler: one `lp` job per printout, lines written as UTF-8 ending in CR LF.
//
// StartJob runs `lp -t TITLE`, found on PATH, without a shell (the title is one argument, whatever it holds), its
// input the lines and its output and error thrown away: code 68 when there is no `lp` or it cannot be started.
// A job that `lp` refuses or breaks off (it ends with a failure, or before it has read the whole job) is code 25
// at the line or the end where it shows; a write to `lp`, or its end, that does not complete within the answer
// time is code 24, `lp` stopped. After a failure the job is over. SIGPIPE never ends the program.
#include <chrono>
#include <string_view>

#include <sys/types.h>

#include "console/printer.h"

namespace nimbrel::platform {

class SpoolerPrinter : public console::PrinterBackend {
public:
    static constexpr std::chrono::milliseconds kAnswerTime{20000};

    explicit SpoolerPrinter(std::chrono::milliseconds answerTime = kAnswerTime);
    // Ends a job left open.
    ~SpoolerPrinter() override;
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

    [[nodiscard]] console::FailureCode StartJob(std::string_view title) override;
    [[nodiscard]] console::FailureCode PrintLine(std::string_view line) override;
    // Closes the job's input and waits for `lp` to end.
    [[nodiscard]] console::FailureCode EndJob() override;

private:
    [[nodiscard]] console::FailureCode Finish();

    std::chrono::milliseconds answerTime_;
    pid_t child_ = -1;
    int input_ = -1;  // the write end of lp's standard input
};

}  // namespace nimbrel::platform
