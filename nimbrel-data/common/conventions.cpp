#include "nimbrel-data/common/conventions.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "console/cp437.h"
#include "posix/folder_change.h"

namespace nimbrel::companion {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void WriteLine(const Streams& io, const std::string& line) {
    io.out.flush();  // what was written to the results comes first when both go to one place
    io.err << line << '\n' << std::flush;
}

// The last subcommand the command line chose (or `app` itself), and the chain of their names ("calc wind-chill").
const CLI::App* ChosenSubcommand(const CLI::App& app, std::string& chain) {
    const CLI::App* sub = &app;
    for (auto chosen = sub->get_subcommands(); !chosen.empty(); chosen = sub->get_subcommands()) {
        sub = chosen.front();
        chain += (chain.empty() ? "" : " ") + sub->get_name();
    }
    return sub;
}

// The message for a command line that cannot be read: a word where a subcommand is wanted is named as such.
std::string CommandLineProblem(const CLI::App& sub, const CLI::ParseError& e) {
    const std::vector<std::string> rest = sub.remaining();
    if (sub.get_require_subcommand_min() > 0 && !rest.empty() && rest.front().rfind('-', 0) != 0) {
        return "unknown subcommand '" + rest.front() + "'";
    }
    return e.what();
}

// The action's status, unless its results could not all be written (a full disk, a closed pipe).
int Written(const Streams& io, int status) {
    if (io.out.flush()) return status;
    Complain(io, std::string("cannot write the results to standard output: ") + std::strerror(errno));
    return kRefused;
}

// The command line that `sub` belongs to.
const CommandLine& CommandLineOf(const CLI::App& sub) {
    const CLI::App* app = &sub;
    while (app->get_parent() != nullptr) app = app->get_parent();
    return dynamic_cast<const CommandLine&>(*app);
}

}  // namespace

void Complain(const Streams& io, std::string_view message) { WriteLine(io, "nimbrel-data: " + Printable(message)); }

void Complain(const Streams& io, std::string_view file, int line, std::string_view message) {
    std::string place(file);
    if (line > 0) place += ":" + std::to_string(line);
    WriteLine(io, "nimbrel-data: " + Printable(place) + ": " + Printable(message));
}

bool ColourAllowed(bool isTerminal, const char* noColor) {
    return isTerminal && (noColor == nullptr || *noColor == '\0');
}

bool ColourAllowed(int fd) { return ColourAllowed(isatty(fd) == 1, std::getenv("NO_COLOR")); }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = console::Upper(c);
    return upper;
}

std::string Shortened(std::string_view text, size_t most) {
    if (text.size() <= most) return std::string(text);
    size_t cut = most;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    return std::string(text.substr(0, cut)) + "\u2026";
}

std::string Padded(std::string text, size_t width) {
    size_t shown = 0;
    for (char c : text) shown += !IsContinuation(static_cast<unsigned char>(c));
    if (shown < width) text.append(width - shown, ' ');
    return text;
}

std::string Fixed(double value, int decimals) {
    char buffer[400];  // room for any double in fixed notation with a few decimals
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) return Shortest(value);
    std::string text(buffer, end);
    if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

std::string Shortest(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string{};
}

CLI::Option* AddUnitsOption(CLI::App& sub, std::optional<values::UnitSystem>& units, const std::string& help) {
    std::vector<std::pair<std::string, values::UnitSystem>> names;
    for (values::UnitSystem system : {values::UnitSystem::American, values::UnitSystem::Metric})
        names.emplace_back(values::UnitName(system), system);
    return AddChoiceOption(sub, "--units", units, names, help);
}

CommandLine::CommandLine(std::string description, std::string name, Streams streams)
    : CLI::App(std::move(description), std::move(name)), streams_(streams) {}

int SettleFolder(const CLI::App& sub, const Streams& io) {
    const CLI::Option* recover = sub.get_option_no_throw("--recover");
    if (recover && recover->count() > 0) return kSuccess;  // the action settles it, and says how
    const CLI::Option* given = sub.get_option_no_throw("--folder");
    const std::string folder = given && given->count() > 0 ? given->as<std::string>() : ".";
    const posix::Settling settled = posix::FinishInterruptedChange(folder);
    if (!settled.status.Ok()) {
        Complain(io, folder, 0,
                 "an interrupted " + settled.what + " cannot be finished or undone: " + settled.status.Message() +
                     " (nothing else is done until it is)");
        return kRefused;
    }
    if (const std::string said = posix::Describe(settled); !said.empty()) Complain(io, folder, 0, said);
    return kSuccess;
}

void SetAction(CLI::App& sub, std::function<int(const Streams&)> action) {
    sub.callback([&sub, action = std::move(action)] {
        const Streams& io = CommandLineOf(sub).RunStreams();
        int status = SettleFolder(sub, io);
        if (status == kSuccess) status = action(io);
        // A status other than success leaves the parse as a RuntimeError, which Run turns back into the status.
        if (status != kSuccess) throw CLI::RuntimeError(status);
    });
}

void AddFolderOption(CLI::App& sub, std::string& folder) {
    sub.add_option("--folder", folder, "The folder of the weather log (default: the current folder)")->type_name("DIR");
}

int Run(CommandLine& app, int argc, const char* const* argv) {
    const Streams& io = app.RunStreams();
    try {
        app.parse(argc, argv);
        return Written(io, kSuccess);
    } catch (const CLI::RuntimeError& e) {
        return Written(io, e.get_exit_code());
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return Written(io, app.exit(e, io.out, io.err));  // --help
        std::string chain;
        const CLI::App* sub = ChosenSubcommand(app, chain);
        const std::string command = chain.empty() ? app.get_name() : app.get_name() + " " + chain;
        Complain(io,
                 (chain.empty() ? "" : chain + ": ") + CommandLineProblem(*sub, e) + " (see '" + command + " --help')");
        return kBadCommandLine;
    } catch (const std::exception& e) {
        Complain(io, e.what());
        return kRefused;
    }
}

}  // namespace nimbrel::companion
