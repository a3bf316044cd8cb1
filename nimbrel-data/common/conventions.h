#pragma once
// What every subcommand of nimbrel-data shares: its exit statuses, the streams a run writes to and the one-line
// message on its error stream, the test for colour, text trimmed and upper-cased, numbers written with '.'
// decimals, options of a few words, and running the parsed command line.
//
// The command never calls setlocale: it runs in the "C" locale, so that the numbers it reads from the command line
// take '.' decimals whatever LC_ALL says; numbers it writes go through std::to_chars and never depend on a locale.
#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/printable.h"
#include "values/unit_system.h"

namespace nimbrel::companion {

inline constexpr int kSuccess = 0;
inline constexpr int kRefused = 1;         // a finding, or an input refused
inline constexpr int kBadCommandLine = 2;  // an unknown option, a bad or missing value, a missing subcommand

// `text` safe to show on a terminal: control bytes (C0, DEL, C1) and bytes that are not UTF-8 become \xNN.
using console::Printable;

// The streams a run writes to: its results to `out`, its one-line messages to `err`.
struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Writes "nimbrel-data: MESSAGE" as one line to `io.err`, after what `io.out` holds so far (so that both keep their
// order when they go to one place).
void Complain(const Streams& io, std::string_view message);
// Writes "nimbrel-data: FILE:LINE: MESSAGE" (without ":LINE" when `line` is 0) as one line to `io.err`.
void Complain(const Streams& io, std::string_view file, int line, std::string_view message);

// Whether colour and other escape sequences may be written: only to a terminal, and not when NO_COLOR is set and
// not empty. The first form decides from its arguments, the second for a descriptor of this process.
bool ColourAllowed(bool isTerminal, const char* noColor);
bool ColourAllowed(int fd);

// `text` without the blanks and tabs around it.
std::string_view Trimmed(std::string_view text);
// `text` with the letters a to z upper-cased, as the program's file names are compared.
std::string Upper(std::string_view text);

// `text` as a message echoes a value it refuses: as it is when it holds at most `most` bytes, else cut there (never
// inside a UTF-8 character) with "…" after it, so that a megabyte cell makes a message of one line.
std::string Shortened(std::string_view text, size_t most = 40);

// `text` (UTF-8) with blanks after it up to `width` characters; as it is when it is as wide already.
std::string Padded(std::string text, size_t width);

// `value` with `decimals` digits after the '.', rounded to nearest; never "-0".
std::string Fixed(double value, int decimals);
// The shortest text that reads back as the same double.
std::string Shortest(double value);

// nimbrel-data's command line: CLI11's App, with the streams its runs write to (standard output and standard error
// in the command; strings in the tests).
class CommandLine : public CLI::App {
public:
    CommandLine(std::string description, std::string name, Streams streams);
    const Streams& RunStreams() const { return streams_; }

private:
    Streams streams_;
};

// Makes `action` the work of subcommand `sub` of a CommandLine: it runs once the whole command line is read, with the
// command line's streams, and what it returns is the exit status. An action reports its own refusals (Complain)
// before it returns kRefused. Before it, a change of the subcommand's folder (--folder, else the current one) that
// was interrupted (posix::FinishInterruptedChange: a killed restore or import) is finished or undone, and a line
// says which; one that cannot be settled (a read-only disk) is a refusal, and the action does not run. A
// subcommand given --recover settles the folder in its action.
void SetAction(CLI::App& sub, std::function<int(const Streams&)> action);

// Finishes or undoes an interrupted change of the folder of subcommand `sub`, as SetAction does before the action:
// kSuccess, or kRefused with its message written.
int SettleFolder(const CLI::App& sub, const Streams& io);

// The option --folder DIR of subcommand `sub`: the weather log's folder, the program's working folder, read into
// `folder` (the current folder when not given).
void AddFolderOption(CLI::App& sub, std::string& folder);

// An option `name` whose value is one of `choices`' words (in any letter case), read into `value` (a T, or a
// std::optional<T> left empty when the option is not given) as the value the word stands for. Its help shows the
// words ("csv|json|ndjson"); another word is a bad command line.
template <typename V>
struct ChoiceType {
    using type = V;
};
template <typename T>
struct ChoiceType<std::optional<T>> {
    using type = T;
};
template <typename V>
CLI::Option* AddChoiceOption(CLI::App& sub, const std::string& name, V& value,
                             const std::vector<std::pair<std::string, typename ChoiceType<V>::type>>& choices,
                             const std::string& help) {
    std::string words;
    for (const auto& [word, _] : choices) words += (words.empty() ? "" : "|") + word;
    CLI::Validator mapped(
        [choices, words](std::string& input) -> std::string {
            for (const auto& [word, choice] : choices)
                if (Upper(input) == Upper(word)) {
                    input = std::to_string(static_cast<long long>(choice));
                    return {};
                }
            return "'" + input + "' is not one of " + words;
        },
        "", "choice");
    return sub.add_option(name, value, help)->transform(mapped)->type_name(words);
}

// --units american|metric into `units` (left empty when not given).
CLI::Option* AddUnitsOption(CLI::App& sub, std::optional<values::UnitSystem>& units, const std::string& help);

// Reads the command line into `app` and runs the chosen subcommand's action. Returns the exit status: 0 after
// --help (written to `out`), the action's status, or 2 with a one-line message for a bad command line.
int Run(CommandLine& app, int argc, const char* const* argv);

}  // namespace nimbrel::companion
