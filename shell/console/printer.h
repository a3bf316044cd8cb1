#pragma once
// The printer: lines of CP437 text, each ended by CR LF, grouped into one job per printout.
//
// Text and numbers are gathered into the line being built; the line is sent when it ends. A line that cannot be
// printed raises its failure at the line where it shows (code 25 a fault, 24 a timeout, 27 out of paper, 68 no
// printer), and the rest of the printout goes on or not as the trap in force decides.
#include <string>
#include <string_view>

#include "shell/console/failure.h"

namespace nimbrel::shell {

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // Prints one line (CP437, without its line end), starting a job when none is open. 0 or a failure code.
    virtual FailureCode PrintLine(std::string_view line) = 0;
    // Ends the job that is open, if any. 0 or a failure code.
    virtual FailureCode EndJob() = 0;
};

class Printer {
public:
    Printer(PrinterBackend& backend, FailureSink& sink) : backend_(backend), sink_(sink) {}

    void Write(std::string_view text) { pending_ += text; }
    void Number(int value);
    void Number(float value);
    void Number(double value);
    void Template(std::string_view tpl, double value);
    void Template(std::string_view tpl, float value);
    // Write(text), then the line end: the line is sent; a failure is raised here.
    void Line(std::string_view text = {}, std::source_location where = std::source_location::current());
    // Ends the printout's job. A failure is raised here.
    void EndJob(std::source_location where = std::source_location::current());
    // Ends the job without raising anything (a printout abandoned by a trap).
    void AbandonJob();

private:
    PrinterBackend& backend_;
    FailureSink& sink_;
    std::string pending_;
};

// Keeps a printout's job from outliving the printing function, also when a trap abandons it.
class PrintJob {
public:
    explicit PrintJob(Printer& printer) : printer_(printer) {}
    ~PrintJob() { if (open_) printer_.AbandonJob(); }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    void End(std::source_location where = std::source_location::current()) { open_ = false; printer_.EndJob(where); }

private:
    Printer& printer_;
    bool open_ = true;
};

}  // namespace nimbrel::shell
