// The whole program from start-up (main menu, every function) driven by fuzz keys, in a folder with the fact
// files delivered beside it. Input: a control byte (which NIMB.CFG, a missing fact file, a printer that fails),
// then keys (0xFF and a byte: a two-character key). The program is started again whenever it quits, until the
// keys run out.
// It always ends with status 0, no trap's navigation escapes it, and every month file it made is whole, valid
// records.
#include "app/main_menu.h"
#include "fuzz/fuzz_support.h"
#include "log/records/month_file.h"

using namespace nimbrel;

namespace {

const std::vector<std::pair<std::string, std::string>>& FactFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = [] {
        std::vector<std::pair<std::string, std::string>> v;
        for (const auto& entry : std::filesystem::directory_iterator(NIMBREL_DATA_DIR))
            v.emplace_back(entry.path().filename().string(), fuzz::ReadFile(entry.path()));
        std::sort(v.begin(), v.end());
        return v;
    }();
    return files;
}

constexpr const char* kLocationFiles[] = {
    "\"Springfield\",\"IL\",\"y\",\"1\"\r\n",
    "\"\",\"\",\"\",\"\"\r\n",
    "",
    nullptr,        // missing
    "\"a\",\"b\"",  // ends inside a record
    "\"Springfield\",\"IL\",\"n\",\"1\"\r\n",
    "x,y,z,1\r\n\x1a",
    "\"\",\"\",\"\",\"\"",  // no line end
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const uint8_t ctl = r.byte();
    fuzz::Reset();
    const auto& facts = FactFiles();
    for (size_t i = 0; i < facts.size(); ++i)
        if (!(ctl & 0x10) || i != (ctl >> 5) % facts.size()) fuzz::WriteFile(facts[i].first, facts[i].second);
    if (const char* cfg = kLocationFiles[ctl % 8]) fuzz::WriteFile("NIMB.CFG", cfg);

    fuzz::Env env;
    env.printer.failEvery = (ctl & 8) ? 3 : 0;
    env.TypeKeys(r);
    try {
        for (int run = 0; run < 20; ++run) {
            const int status = app::RunProgram(env.con, env.session);
            FUZZ_CHECK(status == 0, "exit status %d", status);
            FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
            env.con.files.CloseAll();
        }
    } catch (const fuzz::KeysExhausted&) {
    } catch (const kit::Unwind& unwind) {
        FUZZ_CHECK(false, "an unwinding to %.*s escaped the program", static_cast<int>(unwind.to->name.size()),
                   unwind.to->name.data());
    }
    env.con.files.CloseAll();
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Scratch())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.find(".dat") != std::string::npos || name == "NIMB.CFG") continue;
        const std::string bytes = fuzz::ReadFile(name);
        FUZZ_CHECK(bytes.size() % weatherlog::kRecordSize == 0 && bytes.size() <= 31u * weatherlog::kRecordSize,
                   "%s is %zu bytes", name.c_str(), bytes.size());
        for (size_t at = 0; at < bytes.size(); at += weatherlog::kRecordSize) {
            const auto d = weatherlog::DecodeDay(std::string_view(bytes).substr(at, weatherlog::kRecordSize));
            FUZZ_CHECK(d.day == static_cast<int>(at / weatherlog::kRecordSize) + 1, "%s: day %d at %zu", name.c_str(),
                       d.day, at);
            FUZZ_CHECK(d.wetBulb <= d.dryBulb && d.cloudCover <= 100, "%s: an invalid record at %zu", name.c_str(), at);
        }
    }
    return 0;
}
