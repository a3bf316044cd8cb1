// The fact-file viewer. Input: a control byte (the topic, its file's name in capitals or not, print or not), then
// the bytes of the topic's file.
// The viewer comes back to its menu with enough keys and leaves the file closed; when printing, the printer gets
// the three heading lines, then each stored line behind two blanks, in order, then two empty lines. A stored line
// is everything up to its line end: CR LF, LF, or a CR alone.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "reference/fact_topics.h"
#include "reference/reference.h"

using namespace nimbrel;

namespace {

std::vector<std::string> StoredLines(std::string_view content) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < content.size()) {
        const size_t end = content.find_first_of("\r\n", pos);
        lines.emplace_back(content.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos) break;
        pos = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::Reader r{data, size};
    const uint8_t ctl = r.byte();
    const std::string content = r.rest();
    const auto topics = reference::FactTopics();
    const reference::FactTopic& topic = topics[ctl % topics.size()];
    std::string fileName(topic.fileName);
    if (ctl & 0x40)
        for (char& c : fileName) c = console::Upper(c);
    fuzz::Reset();
    fuzz::WriteFile(fileName, content);

    fuzz::Env env;
    const bool printing = ctl & 0x80;
    const std::vector<std::string> stored = StoredLines(content);
    env.Type(std::string(1, topic.key));
    env.Type(printing ? "y\r " : "\r");
    env.Type(std::string(stored.size() / 12 + 2, ' '));  // every page, then the end prompt
    env.Type("q");
    bool finished = false;
    try {
        reference::FactViewer(env.con);
        finished = true;
    } catch (const fuzz::KeysExhausted&) {
    } catch (const kit::Unwind&) {
        FUZZ_CHECK(false, "a trap left the viewer");
    }
    FUZZ_CHECK(finished, "the viewer did not come back to its menu (%zu lines)", stored.size());
    FUZZ_CHECK(!env.con.files.IsOpen(1), "the fact file left open");
    FUZZ_CHECK(fuzz::CursorOnScreen(env.con.screen), "cursor off the screen");
    if (printing) {
        const std::vector<std::string>& got = env.printer.lines;
        FUZZ_CHECK(got.size() == stored.size() + 5, "%zu lines printed for %zu stored", got.size(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            FUZZ_CHECK(got[i + 3] == "  " + stored[i], "line %zu printed as %s, stored as %s", i,
                       fuzz::Hex(got[i + 3]).c_str(), fuzz::Hex(stored[i]).c_str());
        FUZZ_CHECK(got[got.size() - 1].empty() && got[got.size() - 2].empty(), "no two empty lines at the end");
    }
    return 0;
}
