#pragma once
// A document sent to the system's print spooler: `lp -t TITLE`, found on PATH and run without a shell (the title
// is one argument, whatever it holds), reads the document on its standard input. Its standard output, the
// spooler's "request id is ...", is this command's; its standard error is kept for the message.
#include <string>
#include <string_view>

namespace nimbrel::companion {

struct PrintOutcome {
    bool printed = false;  // lp took the whole document and ended with status 0
    // What lp wrote on its standard error, on one line; when it failed without a word, how it ended ("lp ended
    // with exit status 1"), or why it could not run ("cannot run lp: no such file or directory").
    std::string message;
};

// Waits until lp has ended. The command is not ended by SIGPIPE when lp stops reading early.
PrintOutcome PrintDocument(std::string_view document, const std::string& title);

}  // namespace nimbrel::companion
