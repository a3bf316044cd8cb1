#include "console/printer.h"

#include <utility>

#include "console/number_format.h"

namespace nimbrel::console {

void Printer::BeforeStep() {
    if (beforeStep_) beforeStep_();
}

void Printer::Begin(std::string_view title) {
    AbandonJob();
    title_ = title;
}

void Printer::Fail(FailureCode code, const std::source_location& where) {
    job_ = Job::Failed;
    sink_.RaisePrinterFailure(code, where);
}

void Printer::Line(std::string_view line, std::source_location where) {
    if (job_ == Job::Failed) return;  // the rest of a failed printout is dropped
    BeforeStep();
    if (job_ == Job::None) {
        if (const FailureCode failed = backend_.StartJob(title_); failed != FailureCode::None)
            return Fail(failed, where);
        job_ = Job::Open;
    }
    if (const FailureCode failed = backend_.PrintLine(line); failed != FailureCode::None) Fail(failed, where);
}

bool Printer::Finish() {
    title_.clear();
    return std::exchange(job_, Job::None) == Job::Open;  // a failed job has ended already
}

void Printer::EndJob(std::source_location where) {
    if (!Finish()) return;
    BeforeStep();
    if (const FailureCode failed = backend_.EndJob(); failed != FailureCode::None)
        sink_.RaisePrinterFailure(failed, where);
}

void Printer::AbandonJob() {
    if (!Finish()) return;
    BeforeStep();
    static_cast<void>(backend_.EndJob());  // the printout is abandoned: how its job ends changes nothing
}

PrintJob::PrintJob(Printer& printer, bool on, std::string_view title) : printer_(printer), on_(on), open_(on) {
    if (on_) printer_.Begin(title);
}

PrintJob::~PrintJob() {
    if (open_) printer_.AbandonJob();
}

void PrintJob::Write(std::string_view text) {
    if (on_) pending_ += text;
}
void PrintJob::Number(int value) { Write(PlainNumber(static_cast<long>(value))); }
void PrintJob::Number(float value) { Write(PlainNumber(value)); }
void PrintJob::Number(double value) { Write(PlainNumber(value)); }
void PrintJob::Template(std::string_view tpl, double value) { Write(TemplateNumber(tpl, value, 15)); }
void PrintJob::Template(std::string_view tpl, float value) { Write(TemplateNumber(tpl, value, 7)); }

void PrintJob::Line(std::string_view text, std::source_location where) {
    if (!on_) return;
    pending_ += text;
    printer_.Line(std::exchange(pending_, {}), where);
}

void PrintJob::End(std::source_location where) {
    if (!open_) return;
    open_ = false;
    printer_.EndJob(where);
}

}  // namespace nimbrel::console
