#pragma once
// The printer: lines of CP437 text, each ended by CR LF, grouped into one titled job per printout.
//
// The job starts at the printout's first line. A job fails once: its failure (68 no printer, 25 a job refused or
// broken off, 24 a printer that does not answer) is raised at the step where it shows, and the rest of that
// printout is dropped without raising again; the next printout starts a new job. Every step that may block (starting, feeding or ending a job)
// is announced first, so that the console can show the screen as it stands.
#include <functional>
#include <string>
#include <string_view>

#include "console/failure.h"

namespace nimbrel::console {

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // Starts a job named `title`. None, or a failure code and no job.
    [[nodiscard]] virtual FailureCode StartJob(std::string_view title) = 0;
    // Prints one line (CP437, without its line end) of the job that is open. None, or a failure code and the job
    // over.
    [[nodiscard]] virtual FailureCode PrintLine(std::string_view line) = 0;
    // Ends the job that is open, if any. None or a failure code.
    [[nodiscard]] virtual FailureCode EndJob() = 0;
};

class Printer {
public:
    // `beforeStep`, when given, runs before the backend is asked to start, feed or end a job.
    Printer(PrinterBackend& backend, FailureSink& sink, std::function<void()> beforeStep = {})
        : backend_(backend), sink_(sink), beforeStep_(std::move(beforeStep)) {}

    // Starts a printout: its lines go to a new job named `title` (a job left open is ended first).
    void Begin(std::string_view title);

    // Sends one line, the job started first when none is open.
    void Line(std::string_view text, std::source_location where = std::source_location::current());
    // Ends the printout's job. A failure is raised here, unless the job had failed already.
    void EndJob(std::source_location where = std::source_location::current());
    // Ends the job without raising anything (a printout abandoned by a trap).
    void AbandonJob();

private:
    enum class Job { None, Open, Failed };
    void BeforeStep();
    void Fail(FailureCode code, const std::source_location& where);
    bool Finish();  // forgets the printout; true when its job is open

    PrinterBackend& backend_;
    FailureSink& sink_;
    std::function<void()> beforeStep_;
    std::string title_;
    Job job_ = Job::None;
};

// One printout, or none when printing is off: what is written to it reaches the printer only when it is on. Text
// and numbers are gathered into the line being built, which is sent when it ends. It names its job and keeps the
// job from outliving the printing function, also when a trap abandons that function.
class PrintJob {
public:
    PrintJob(Printer& printer, bool on, std::string_view title);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool On() const { return on_; }
    void Write(std::string_view text);
    void Number(int value);
    void Number(float value);
    void Number(double value);
    void Template(std::string_view tpl, double value);
    void Template(std::string_view tpl, float value);
    void Line(std::string_view text = {}, std::source_location where = std::source_location::current());
    // Ends the printout; a failure of its job is raised here, unless the job had failed already.
    void End(std::source_location where = std::source_location::current());

private:
    Printer& printer_;
    const bool on_;
    bool open_;
    std::string pending_;  // the line being built
};

}  // namespace nimbrel::console
