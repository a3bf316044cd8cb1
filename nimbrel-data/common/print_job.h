#pragma once
// A document sent to the system's print spooler: `lp -t TITLE [-o OPTION]...`, found on PATH and run without a
// shell (the title and each option one argument, whatever they hold), reads the document on its standard input.
// Its standard output, the spooler's "request id is ...", is this command's; its standard error is kept for the
// message. And what the spooler says of the destination lp prints to (`lpoptions`).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::companion {

struct PrintOutcome {
    bool printed = false;  // lp took the whole document and ended with status 0
    // What lp wrote on its standard error, on one line; when it failed without a word, how it ended ("lp ended
    // with exit status 1"), or why it could not run ("cannot run lp: no such file or directory").
    std::string message;
};

// Waits until lp has ended. The command is not ended by SIGPIPE when lp stops reading early. Each of `options` is
// passed as "-o OPTION" ("media=A4", "fit-to-page").
PrintOutcome PrintDocument(std::string_view document, const std::string& title,
                           const std::vector<std::string>& options = {});

// The options of the destination lp prints to, as `lpoptions -p DEST` writes them ("copies=1 ... PageSize=A4 ..."):
// DEST is that of LPDEST, else of PRINTER; without either, `lpoptions` tells those of the default destination.
// Nothing when lpoptions cannot be run, fails, or has not ended within a few seconds (it is then ended).
std::optional<std::string> DestinationOptions();

}  // namespace nimbrel::companion
