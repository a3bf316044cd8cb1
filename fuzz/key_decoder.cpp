// The terminal key decoder. Input: bytes as read; 0xFE splits them into reads with the escape wait running out
// (Expire) between them.
// The same bytes fed whole or byte by byte give the same keys; every key is one character other than NUL and DEL,
// or NUL and a code; no key comes from nothing (each takes at least one byte); after Expire nothing is pending;
// printable ASCII fed to a fresh decoder comes through a key a byte.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/key_decoder.h"

using namespace nimbrel;
using console::Key;
using platform::KeyDecoder;

namespace {

void CheckKeys(const std::vector<Key>& keys, std::string_view input) {
    for (const Key& k : keys) {
        const bool typed = k.HasCharacter() && k.character != '\0' && static_cast<unsigned char>(k.character) != 127;
        const bool scanned = !k.HasCharacter() && k.character == '\0';
        FUZZ_CHECK(typed || scanned, "key %s from %s", fuzz::Hex(k).c_str(), fuzz::Hex(input).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    KeyDecoder whole, bytewise;
    std::vector<Key> a, b;
    size_t start = 0, bytes = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0xFE) continue;
        const std::string_view read = all.substr(start, i - start);
        bytes += read.size();
        for (Key& k : whole.Feed(read)) a.push_back(std::move(k));
        for (char c : read)
            for (Key& k : bytewise.Feed(std::string_view(&c, 1))) b.push_back(std::move(k));
        FUZZ_CHECK(a == b, "fed whole and byte by byte, %s gives different keys", fuzz::Hex(all).c_str());
        for (Key& k : whole.Expire()) a.push_back(std::move(k));
        for (Key& k : bytewise.Expire()) b.push_back(std::move(k));
        FUZZ_CHECK(!whole.Pending() && !bytewise.Pending(), "pending after Expire: %s", fuzz::Hex(all).c_str());
        FUZZ_CHECK(a == b, "fed whole and byte by byte, %s gives different keys", fuzz::Hex(all).c_str());
        FUZZ_CHECK(a.size() <= bytes, "%zu keys from %zu bytes: %s", a.size(), bytes, fuzz::Hex(all).c_str());
        start = i + 1;
    }
    CheckKeys(a, all);

    KeyDecoder plain;
    std::string text;
    for (uint8_t c : all)
        if (c >= 0x20 && c < 0x7F) text += static_cast<char>(c);
    const std::vector<Key> keys = plain.Feed(text);
    FUZZ_CHECK(keys.size() == text.size(), "printable %s gave %zu keys", text.c_str(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        FUZZ_CHECK(keys[i] == Key::Typed(text[i]), "printable %s: key %zu is %s", text.c_str(), i,
                   fuzz::Hex(keys[i]).c_str());
    return 0;
}
