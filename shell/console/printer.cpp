/*
 * Gathers text and formatted numbers into one pending line, hands it to the backend when the line
 * ends, and raises a non-zero result at the caller's source position.
 */
#include "shell/console/printer.h"

#include "shell/console/number_format.h"

namespace nimbrel::shell {

void Printer::Number(int value) { Write(PlainNumber(static_cast<long>(value))); }
void Printer::Number(float value) { Write(PlainNumber(value)); }
void Printer::Number(double value) { Write(PlainNumber(value)); }
void Printer::Template(std::string_view tpl, double value) { Write(TemplateNumber(tpl, value, 15)); }
void Printer::Template(std::string_view tpl, float value) { Write(TemplateNumber(tpl, value, 7)); }

void Printer::Line(std::string_view text, std::source_location where) {
    pending_ += text;
    // The pending text is emptied before Raise can leave by an exception, so a failed line never
    // runs into the next.
    std::string line = std::move(pending_);
    pending_.clear();
    if (FailureCode failed = backend_.PrintLine(line)) sink_.Raise(failed, where);
}

void Printer::EndJob(std::source_location where) {
    // Text not yet ended by Line is dropped, not printed.
    pending_.clear();
    if (FailureCode failed = backend_.EndJob()) sink_.Raise(failed, where);
}

void Printer::AbandonJob() {
    pending_.clear();
    backend_.EndJob();
}

}  // namespace nimbrel::shell
