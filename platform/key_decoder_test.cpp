#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>

namespace nimbrel::platform {
namespace {

console::Key Ext(int code) { return console::Key::Scan(static_cast<uint8_t>(code)); }
console::Key Ch(int c) { return console::Key::Typed(static_cast<char>(c)); }

using Keys = std::vector<console::Key>;

struct Case {
    const char* name;
    std::string bytes;
    Keys keys;
};

TEST(KeyDecoder, TurnsBytesIntoKeys) {
    const Case cases[] = {
        {"letters", "aZ7 ", {Ch('a'), Ch('Z'), Ch('7'), Ch(' ')}},
        {"CR is Enter", "\r", {Ch(13)}},
        {"LF is Enter", "\n", {Ch(13)}},
        {"CR LF is one Enter", "\r\n", {Ch(13)}},
        {"two CRs are two", "\r\r", {Ch(13), Ch(13)}},
        {"LF LF are two", "\n\n", {Ch(13), Ch(13)}},
        {"DEL is Backspace", "\x7f", {Ch(8)}},
        {"BS is Backspace", "\b", {Ch(8)}},
        {"Ctrl letters pass", "\x01", {Ch(1)}},
        {"NUL dropped", std::string(1, '\0'), {}},
        {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Ext(72), Ext(80), Ext(77), Ext(75)}},
        {"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {Ext(72), Ext(80), Ext(77), Ext(75)}},
        {"arrows with modifiers", "\x1b[1;5A\x1b[1;2D\x1bO5C", {Ext(72), Ext(75), Ext(77)}},
        {"Home End all forms",
         "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {Ext(71), Ext(79), Ext(71), Ext(79), Ext(71), Ext(79), Ext(71), Ext(79)}},
        {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[3;5~", {Ext(82), Ext(83), Ext(73), Ext(81), Ext(83)}},
        {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Ext(59), Ext(60), Ext(61), Ext(62)}},
        {"F1-F4 CSI with modifier", "\x1b[1;2P\x1b[1;5S", {Ext(59), Ext(62)}},
        {"F1-F5 Linux console", "\x1b[[A\x1b[[B\x1b[[E", {Ext(59), Ext(60), Ext(63)}},
        {"F5-F12 tilde", "\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24;2~", {Ext(63), Ext(64), Ext(68), Ext(133), Ext(134)}},
        {"Shift-Tab", "\x1b[Z", {Ext(15)}},
        {"keypad in application mode", "\x1bOp\x1bOy\x1bOn\x1bOk\x1bOM", {Ch('0'), Ch('9'), Ch('.'), Ch('+'), Ch(13)}},
        {"UTF-8 to CP437", "é°½", {Ch(0x82), Ch(0xF8), Ch(0xAB)}},
        {"characters CP437 lacks dropped", "a€b😀c", {Ch('a'), Ch('b'), Ch('c')}},
        {"glyphs of control bytes are not controls", "←☺", {}},
        {"invalid UTF-8 dropped",
         "\xff"
         "a\xc0\xaf"
         "b\x80"
         "c",
         {Ch('a'), Ch('b'), Ch('c')}},
        {"overlong and surrogate dropped",
         "\xe0\x80\xaf\xed\xa0\x80"
         "d",
         {Ch('d')}},
        {"character broken off by ASCII",
         "\xc3"
         "a",
         {Ch('a')}},
        {"unknown CSI dropped whole",
         "\x1b[99~x\x1b[?1;2cy\x1b[>0;1;2cz\x1b[1;2;3;4;5;6Xw",
         {Ch('x'), Ch('y'), Ch('z'), Ch('w')}},
        {"numbered letter keys dropped", "\x1b[2A\x1b[12;40Rq", {Ch('q')}},
        {"keypad 5 dropped", "\x1b[E\x1b[G\x1bOEk", {Ch('k')}},
        {"Alt and a letter, either case", "\x1bg\x1bQ\x1bm", {Ext(34), Ext(16), Ext(50)}},
        {"Alt and a digit or sign",
         "\x1b"
         "1\x1b"
         "0\x1b=\x1b/\x1b!",
         {Ext(120), Ext(129), Ext(131), Ext(53), Ext(120)}},
        {"Alt and Enter, Backspace, a Ctrl letter", "\x1b\r\x1b\x7f\x1b\x01", {Ext(28), Ext(14), Ext(30)}},
        {"Alt and a key without a code dropped", "\x1b[[Zy", {Ch('y')}},
        {"sequence broken off by a control", "\x1b[1\r", {Ch(13)}},
        {"ESC ESC and a sequence is Alt and that key", "\x1b\x1b[A\x1b\x1bOP", {Ext(72), Ext(59)}},
        {"Escape before Alt and a key", "\x1b\x1bx", {Ch(27), Ext(45)}},
        {"three ESCs and CR: two Escapes, Alt and Enter", "\x1b\x1b\x1b\r", {Ch(27), Ch(27), Ext(28)}},
        {"Shift F3 to F10 as F13 to F20", "\x1b[25~\x1b[34~", {Ext(86), Ext(93)}},
        {"Escape before NUL", std::string("\x1b\0", 2), {Ch(27)}},
        {"endless parameters dropped", "\x1b[" + std::string(500, '1') + "Aq", {Ch('q')}},
        {"paste is typed text", "\x1b[200~a,b\x1b[201~", {Ch('a'), Ch(','), Ch('b')}},
        {"paste: line ends are Enter, controls dropped",
         "\x1b[200~a\r\nb\t\x7f\x03\x1b[201~c",
         {Ch('a'), Ch(13), Ch('b'), Ch('c')}},
        {"paste: keys inside are text only", "\x1b[200~\x1b[A\x1bOPx\x1b[201~", {Ch('x')}},
        {"paste: UTF-8 kept", "\x1b[200~é\x1b[201~", {Ch(0x82)}},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), c.keys) << c.name;
        EXPECT_FALSE(decoder.Pending()) << c.name;
    }
}

// The keyboard enhancement's "CSI code ; modifiers u": the same keys as their legacy bytes give, with no wait.
TEST(KeyDecoder, EnhancedFormsAreTheLegacyKeys) {
    const Case cases[] = {
        {"Escape at once", "\x1b[27u", {Ch(27)}},
        {"Escape with modifiers, repeated", "\x1b[27;3u\x1b[27;1:2u", {Ch(27), Ch(27)}},
        {"Ctrl-C, Ctrl-Z, Ctrl-\\ are their control characters",
         "\x1b[99;5u\x1b[122;5u\x1b[92;5u",
         {Ch(3), Ch(26), Ch(28)}},
        {"Ctrl and a shifted letter", "\x1b[97;6u", {Ch(1)}},
        {"Ctrl-[ and Ctrl-3 are Escape", "\x1b[91;5u\x1b[51;5u", {Ch(27), Ch(27)}},
        {"Ctrl-Space and Ctrl-2 are NUL: nothing", "\x1b[32;5u\x1b[50;5uq", {Ch('q')}},
        {"Ctrl and a digit without a control", "\x1b[49;5u", {Ch('1')}},
        {"Alt and a letter, digit or sign",
         "\x1b[103;3u\x1b[103;4u\x1b[49;3u\x1b[61;3u",
         {Ext(34), Ext(34), Ext(120), Ext(131)}},
        {"Ctrl and Alt and a letter", "\x1b[109;7u", {Ext(50)}},
        {"Alt and Enter, Backspace, Tab", "\x1b[13;3u\x1b[127;3u\x1b[9;3u", {Ext(28), Ext(14), Ext(23)}},
        {"Ctrl or Shift and Enter, Backspace are those keys",
         "\x1b[13;5u\x1b[13;2u\x1b[127;5u",
         {Ch(13), Ch(13), Ch(8)}},
        {"Shift-Tab, Ctrl-Tab", "\x1b[9;2u\x1b[9;5u", {Ext(15), Ch(9)}},
        {"a letter without modifiers, and shifted", "\x1b[97u\x1b[97;2u", {Ch('a'), Ch('A')}},
        {"text beyond ASCII", "\x1b[233u\x1b[8364u\x1b[233;3u", {Ch(0x82)}},
        {"keypad digits, signs and Enter",
         "\x1b[57399u\x1b[57408u\x1b[57409u\x1b[57413u\x1b[57414u",
         {Ch('0'), Ch('9'), Ch('.'), Ch('+'), Ch(13)}},
        {"keypad cursor keys", "\x1b[57419u\x1b[57417;5u\x1b[57423u\x1b[57426u", {Ext(72), Ext(75), Ext(71), Ext(83)}},
        {"keypad 5 without Num Lock dropped", "\x1b[57427uk", {Ch('k')}},
        {"F13 and F20", "\x1b[57376u\x1b[57383u", {Ext(86), Ext(93)}},
        {"function and cursor keys keep their forms", "\x1b[1;5A\x1b[15;2~\x1b[1;3P", {Ext(72), Ext(63), Ext(59)}},
        {"releases dropped", "\x1b[97;1:3u\x1b[27;1:3uz", {Ch('z')}},
        {"Super, Hyper or Meta dropped", "\x1b[97;9u\x1b[97;17u\x1b[97;33uz", {Ch('z')}},
        {"Caps and Num Lock ignored", "\x1b[97;65u\x1b[57399;129u", {Ch('a'), Ch('0')}},
        {"alternate keys and text ignored", "\x1b[97:65;2;65u", {Ch('A')}},
        {"malformed or unknown numbers dropped",
         "\x1b[u\x1b[;5u\x1b[9<7u\x1b[99999999999u\x1b[57999u\x1b[5u\x1b[97;=5uz",
         {Ch('z')}},
        {"pasted forms are no keys", "\x1b[200~\x1b[27u\x1b[99;5ua\x1b[201~", {Ch('a')}},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), c.keys) << c.name;
        EXPECT_FALSE(decoder.Pending()) << c.name;
        EXPECT_TRUE(decoder.TakeReplies().empty()) << c.name;
    }
}

TEST(KeyDecoder, AnswersToQueriesAreRepliesNotKeys) {
    struct Answer {
        const char* name;
        std::string bytes;
        std::vector<Reply> replies;
        Keys keys;
    };
    const Answer cases[] = {
        {"the enhancement, then device attributes",
         "\x1b[?0u\x1b[?62;22c",
         {Reply::KeyboardFlags, Reply::DeviceAttributes},
         {}},
        {"device attributes alone", "\x1b[?6c", {Reply::DeviceAttributes}, {}},
        {"with keys around",
         "a\x1b[?1ub\x1b[?1;2cc",
         {Reply::KeyboardFlags, Reply::DeviceAttributes},
         {Ch('a'), Ch('b'), Ch('c')}},
        {"garbage is no answer and no key", "\x1b[?u\x1b[?1;2u\x1b[?1=u\x1b[?c\x1b[?1:2c\x1b[>1;2c\x1b[1u", {}, {}},
        {"an answer inside a paste is pasted text", "\x1b[200~\x1b[?1ux\x1b[201~", {}, {Ch('x')}},
    };
    for (const Answer& c : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), c.keys) << c.name;
        EXPECT_EQ(decoder.TakeReplies(), c.replies) << c.name;
        EXPECT_TRUE(decoder.TakeReplies().empty()) << c.name << ": taken once";
    }
    // An answer split across reads is still one answer, whatever the wait between them.
    KeyDecoder decoder;
    EXPECT_EQ(decoder.Feed("\x1b[?"), Keys{});
    EXPECT_EQ(decoder.Feed("1u"), Keys{});
    EXPECT_EQ(decoder.TakeReplies(), std::vector<Reply>{Reply::KeyboardFlags});
}

TEST(KeyDecoder, SequencesSplitAcrossReadsAreWholeKeys) {
    const std::string up = "\x1b[1;5A";
    for (size_t cut = 1; cut < up.size(); ++cut) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.Feed(up.substr(0, cut)), Keys{}) << cut;
        EXPECT_TRUE(decoder.Pending()) << cut;
        EXPECT_EQ(decoder.Feed(up.substr(cut)), Keys{Ext(72)}) << cut;
    }
    KeyDecoder decoder;
    EXPECT_EQ(decoder.Feed("\xc3"), Keys{});
    EXPECT_TRUE(decoder.Pending());
    EXPECT_EQ(decoder.Feed("\xa9"), Keys{Ch(0x82)});
}

TEST(KeyDecoder, WaitEndingDecidesWhatIsHeld) {
    struct Wait {
        const char* name;
        std::string bytes;
        Keys atExpiry;
    };
    const Wait cases[] = {
        {"lone ESC is Escape", "\x1b", {Ch(27)}},
        {"two lone ESCs are two Escapes", "\x1b\x1b", {Ch(27), Ch(27)}},
        {"half a CSI is dropped", "\x1b[1;", {}},
        {"half an SS3 is dropped", "\x1bO", {}},
        {"half a character is dropped", "\xe2\x96", {}},
        {"ESC inside a paste is not Escape", "\x1b[200~ab\x1b", {}},
    };
    for (const Wait& c : cases) {
        KeyDecoder decoder;
        decoder.Feed(c.bytes);
        EXPECT_TRUE(decoder.Pending()) << c.name;
        EXPECT_EQ(decoder.Expire(), c.atExpiry) << c.name;
        EXPECT_FALSE(decoder.Pending()) << c.name;
        EXPECT_EQ(decoder.Feed("a"), Keys{Ch('a')}) << c.name << ": the next key is read afresh";
    }
}

TEST(KeyDecoder, PasteWithoutItsEndIsOverAtTheWait) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.Feed("\x1b[200~ab"), (Keys{Ch('a'), Ch('b')}));
    decoder.Expire();
    decoder.Feed("\x1b");
    EXPECT_EQ(decoder.Expire(), Keys{Ch(27)});
}

TEST(KeyDecoder, LongPasteGivesEveryCharacter) {
    std::string paste = "\x1b[200~";
    for (int i = 0; i < 10000; ++i) paste += static_cast<char>('a' + i % 26);
    paste += "\x1b[201~";
    KeyDecoder decoder;
    Keys keys = decoder.Feed(paste);
    ASSERT_EQ(keys.size(), 10000u);
    EXPECT_EQ(keys[9999], Ch('a' + 9999 % 26));
}

TEST(KeyDecoder, GarbageNeverGivesAMalformedKey) {
    std::mt19937 random(1234);
    KeyDecoder decoder;
    const std::string favourites = "\x1b[O~;0123456789ABCPQ\xc3\xe2\x80\xff\r\n\x7f";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        for (int i = 0; i < 50; ++i)
            bytes += random() % 2 ? favourites[random() % favourites.size()] : static_cast<char>(random() % 256);
        Keys keys = decoder.Feed(bytes);
        if (round % 7 == 0) {
            Keys more = decoder.Expire();
            keys.insert(keys.end(), more.begin(), more.end());
        }
        for (const console::Key& key : keys) {
            ASSERT_TRUE(key.HasCharacter() ? key.character != '\0' : key.character == '\0');
        }
    }
    decoder.Expire();
    EXPECT_EQ(decoder.Feed("q"), Keys{Ch('q')});
}

}  // namespace
}  // namespace nimbrel::platform
