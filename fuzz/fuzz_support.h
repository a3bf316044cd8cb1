#pragma once
// What the fuzz targets share: the test console's scripted keys, captured printer and fixed clock over a scratch
// folder of the process (on /dev/shm when there is one, emptied before each input), a reader of the fuzz bytes,
// and a check that ends the run as a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/session.h"
#include "console/console.h"
#include "console/testing/in_memory_console.h"
#include "kit/main_trap.h"
#include "log/resume_places.h"

namespace nimbrel::fuzz {

using console::testing::KeysExhausted;

// A printer whose every n-th line fails with `failCode` (n = 0: none does).
class FlakyPrinter : public console::testing::CapturedPrinter {
public:
    console::FailureCode PrintLine(std::string_view line) override {
        if (failEvery > 0 && ++count_ % failEvery == 0) return failCode;
        return CapturedPrinter::PrintLine(line);
    }
    int failEvery = 0;
    console::FailureCode failCode = console::FailureCode::DeviceFault;

private:
    int count_ = 0;
};

inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("nimbrel-fuzz." + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return made;
    }();
    return dir;
}

// Empties the scratch folder.
inline void Reset() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(Scratch() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file of the scratch folder, or any file by its absolute path.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(Scratch() / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the fuzz bytes from the front.
struct Reader {
    const uint8_t* p;
    size_t n;
    bool empty() const { return n == 0; }
    uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    uint16_t u16() {
        const uint16_t low = byte();
        return static_cast<uint16_t>(low | (byte() << 8));
    }
    std::string take(size_t k) {
        k = std::min(k, n);
        std::string s(reinterpret_cast<const char*>(p), k);
        p += k;
        n -= k;
        return s;
    }
    std::string rest() { return take(n); }
};

// Everything one input runs with; made afresh for each.
struct Env {
    console::testing::ScriptedKeys keys;
    FlakyPrinter printer;
    console::testing::FixedClock clock;
    console::Console con{keys, printer, clock, Scratch()};
    kit::MainTrap mainTrap{con, weatherlog::kDayEntry};
    kit::TrapInForce mainInForce{con, mainTrap};
    app::Session session;

    void Type(std::string_view text) {
        for (char c : text) keys.keys.push_back(console::Key::Typed(c));
    }
    // The rest of the input as keys: each byte one key, 0xFF and the byte after it the key of that scan code.
    void TypeKeys(Reader& r) {
        while (!r.empty()) {
            const uint8_t b = r.byte();
            if (b == 0xFF) keys.keys.push_back(console::Key::Scan(r.byte()));
            else keys.keys.push_back(console::Key::Typed(static_cast<char>(b)));
        }
    }
};

inline std::string Hex(std::string_view s) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

inline std::string Hex(const console::Key& key) {
    const char scan = static_cast<char>(key.scanCode);
    return key.HasCharacter() ? Hex(std::string_view(&key.character, 1)) : "00" + Hex(std::string_view(&scan, 1));
}

// The screen model's cursor stays on the screen, whatever was written.
inline bool CursorOnScreen(const console::Screen& s) {
    return s.Row() >= 1 && s.Row() <= console::Screen::kRows && s.Col() >= 1 && s.Col() <= console::Screen::kCols;
}

}  // namespace nimbrel::fuzz

// A finding: says what and where, then aborts so that libFuzzer keeps the input.
#define FUZZ_CHECK(cond, ...)                                                       \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "FINDING %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            std::fprintf(stderr, __VA_ARGS__);                                      \
            std::fprintf(stderr, "\n");                                             \
            std::abort();                                                           \
        }                                                                           \
    } while (0)
