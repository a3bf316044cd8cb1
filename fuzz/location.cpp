// The location file and the setup dialogue. Input: a control byte (setup asked for or not, the file's name in
// capitals or not, the bytes as they are or made into well-formed records), then the bytes of the file.
// The dialogue gets a city with a comma (refused unquoted, then taken quoted), a state and an answer. NIMB.CFG is
// only ever appended to; after a dialogue that appended its record, the next reading finds exactly that record as
// the last one and runs no dialogue, whatever the file held before.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "location/location_reader.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const uint8_t ctl = r.byte();
    std::string original = r.rest();
    if (ctl & 4) {
        // Records built from the bytes: fields split at NUL, without quotes, commas or line ends, each record a
        // CR LF line (LF alone when ctl says so), and the Ctrl-Z end mark at the end when ctl says so.
        std::vector<std::string> fields(1);
        for (char c : original) {
            if (c == '\0') fields.emplace_back();
            else if (c != '"' && c != ',' && c != '\r' && c != '\n' && c != '\x1a') fields.back() += c;
        }
        std::string file;
        for (size_t i = 0; i + 4 <= fields.size(); i += 4)
            file += "\"" + fields[i] + "\",\"" + fields[i + 1] + "\",\"" + fields[i + 2] + "\",\"" + fields[i + 3] +
                    ((ctl & 8) ? "\"\n" : "\"\r\n");
        if (ctl & 16) file += "\x1a";
        original = file;
    }
    const std::string name = (ctl & 2) ? "nimb.cfg" : "NIMB.CFG";
    fuzz::Reset();
    fuzz::WriteFile(name, original);

    fuzz::Env env;
    env.session.location.setupRequested = ctl & 1;
    env.Type("Spring, field\r");      // refused: a comma
    env.Type("\"Spring, field\"\r");  // taken
    env.Type("IL\r");
    env.Type("y\r");
    bool completed = false;
    try {
        location::LocationReader(env.con, env.session.location);
        completed = true;
    } catch (const fuzz::KeysExhausted&) {
    } catch (const kit::Unwind&) {}
    FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
    FUZZ_CHECK(!env.con.files.IsOpen(location::kFileNumber), "NIMB.CFG left open");
    const std::string after = fuzz::ReadFile(name);
    FUZZ_CHECK(after.size() >= original.size() && after.compare(0, original.size(), original) == 0,
               "NIMB.CFG was not only appended to: %s became %s", fuzz::Hex(original).c_str(),
               fuzz::Hex(after).c_str());
    if (!completed || after.size() == original.size()) return 0;

    const location::LocationRecord& made = env.session.location.record;
    FUZZ_CHECK(made.city == "Spring, field" && made.state == "IL" && made.oldFilesAnswer == "y" && made.doneFlag == "1",
               "the record in memory");
    fuzz::Env again;
    again.Type("\r");  // lets an error screen through to its unwinding; a dialogue would run out of keys
    try {
        location::LocationReader(again.con, again.session.location);
    } catch (const fuzz::KeysExhausted&) {
        FUZZ_CHECK(false, "after its record was appended the dialogue runs again; %s became %s",
                   fuzz::Hex(original).c_str(), fuzz::Hex(after).c_str());
    } catch (const kit::Unwind&) {
        FUZZ_CHECK(false, "after its record was appended the file cannot be read; %s became %s",
                   fuzz::Hex(original).c_str(), fuzz::Hex(after).c_str());
    }
    const location::LocationRecord& read = again.session.location.record;
    FUZZ_CHECK(read.city == made.city && read.state == made.state && read.oldFilesAnswer == made.oldFilesAnswer &&
                   read.doneFlag == made.doneFlag,
               "the appended record reads back as [%s][%s][%s][%s]; %s became %s", read.city.c_str(),
               read.state.c_str(), read.oldFilesAnswer.c_str(), read.doneFlag.c_str(), fuzz::Hex(original).c_str(),
               fuzz::Hex(after).c_str());
    return 0;
}
