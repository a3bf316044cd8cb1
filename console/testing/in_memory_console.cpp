#include "console/testing/in_memory_console.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nimbrel::console::testing {

std::optional<Key> ScriptedKeys::NextKey(const Screen& screen, std::optional<std::chrono::milliseconds> timeout) {
    const bool isWait = !timeout || timeout->count() > 0;
    if (keepWaits && isWait && (waits.empty() || !(waits.back() == screen))) waits.push_back(screen);
    if (!keys.empty()) {
        emptyPolls = 0;
        ScriptedKey next = keys.front();
        keys.pop_front();
        arrived_ += next.apart;
        return next.key;
    }
    if (!timeout) throw KeysExhausted();
    if (timeout->count() > 0) {
        pausesMs.push_back(static_cast<int>(timeout->count()));
        if (stopAtPause) throw KeysExhausted();
    } else if (++emptyPolls > 1000) {
        throw KeysExhausted();  // a loop polling an empty keyboard would never end in a test
    }
    return std::nullopt;
}

void ScriptedKeys::Show(const Screen& screen) {
    shown.push_back(screen);
    if (onShow) onShow(screen);
}

void CapturedPrinter::CheckShown() {
    if (!shownBy || !screen || shownBy->shown.empty() || !(shownBy->shown.back() == *screen)) ++unshown;
}

FailureCode CapturedPrinter::Failing(int step) {
    if (failCount == 0 || step != failAt) return FailureCode::None;
    if (failCount > 0) --failCount;
    ++failures;
    jobOpen = false;
    return failCode;
}

FailureCode CapturedPrinter::StartJob(std::string_view title) {
    CheckShown();
    if (const FailureCode failed = Failing(0); failed != FailureCode::None) return failed;
    jobOpen = true;
    linesInJob_ = 0;
    jobs.emplace_back();
    titles.emplace_back(title);
    return FailureCode::None;
}

FailureCode CapturedPrinter::PrintLine(std::string_view line) {
    CheckShown();
    if (!jobOpen) return FailureCode::DeviceFault;
    if (const FailureCode failed = Failing(++linesInJob_); failed != FailureCode::None) return failed;
    lines.emplace_back(line);
    jobs.back().emplace_back(line);
    return FailureCode::None;
}

FailureCode CapturedPrinter::EndJob() {
    CheckShown();
    if (!jobOpen) return FailureCode::None;
    if (const FailureCode failed = Failing(kAtEnd); failed != FailureCode::None) return failed;
    jobOpen = false;
    return FailureCode::None;
}

int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 2;
        try {
            status = body();
        } catch (...) {}
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

InMemoryConsole::InMemoryConsole() : con(keys, printer, clock, dir.Path(), installed.Path()) {
    keys.keepWaits = true;
    printer.shownBy = &keys;
    printer.screen = &con.screen;
}

void InMemoryConsole::AddKeys(std::string_view typed) {
    for (char c : typed) keys.keys.push_back(Key::Typed(c));
}

void InMemoryConsole::AddKeys(Key key) { keys.keys.push_back(key); }

void InMemoryConsole::AddKeys(const Typed& typed) {
    for (char c : typed.text) keys.keys.emplace_back(Key::Typed(c), typed.apart);
}

std::string TrimmedRow(const Screen& screen, int row) {
    std::string text = screen.RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::optional<int> FindRow(const Screen& screen, std::string_view text) {
    for (int row = 1; row <= Screen::kRows; ++row)
        if (TrimmedRow(screen, row) == text) return row;
    return std::nullopt;
}

bool Holds(const Screen& screen, std::string_view text) {
    for (int row = 1; row <= Screen::kRows; ++row)
        if (screen.RowText(row).find(text) != std::string::npos) return true;
    return false;
}

const Screen* InMemoryConsole::AtWaitShowing(std::string_view text) const {
    for (const Screen& screen : keys.waits)
        if (Holds(screen, text)) return &screen;
    return nullptr;
}

void InMemoryConsole::WriteFile(const std::string& name, std::string_view bytes) const {
    std::ofstream out(dir.Path() / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string InMemoryConsole::ReadFile(const std::string& name) const {
    std::ifstream in(dir.Path() / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace nimbrel::console::testing
