#pragma once
// Turns the bytes a terminal sends into the keyboard's keys.
//
// Ordinary characters are one-character keys (UTF-8 text as CP437 bytes, characters CP437 lacks dropped; Enter,
// CR or LF or CR LF, is 13; Backspace, 127 or 8, is 8). Cursor, editing and function keys, in the CSI and SS3 forms
// xterm, tmux, GNOME Terminal and the Linux console send (modifiers ignored), are a 0 and the DOS key code; so is
// Alt and a letter, digit or sign, Enter or Backspace, which come as ESC and that key (Alt+G is 0 and 34), and
// Alt and a cursor or function key sent as ESC and its sequence, which is that key. The keypad in application
// mode gives the characters on its keys. An ESC
// with nothing after it is held until the caller says the wait is over (Expire), then it is the Escape key. Pasted
// text (bracketed paste) is typed text, its control characters dropped. Sequences that mean no key here are
// dropped whole; no byte sequence can make the decoder fail or grow without bound.
//
// Keys in the form of the keyboard enhancement, "CSI code ; modifiers u", are the keys their legacy bytes would
// be: CSI 27 u is Escape at once, Alt and a key its DOS code, Ctrl and a letter its control character (Ctrl-C is
// 3), the keypad's keys their characters or cursor keys; key releases and keys with Super, Hyper or Meta are
// dropped. The terminal's answers to the enhancement query (CSI ? flags u) and to primary device attributes
// (CSI ? ... c) are no keys: they are kept for TakeReplies.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"

namespace nimbrel::platform {

// An answer of the terminal to a query.
enum class Reply {
    KeyboardFlags,     // the keyboard enhancement is known (CSI ? flags u)
    DeviceAttributes,  // primary device attributes, which every terminal answers (CSI ? ... c)
};

class KeyDecoder {
public:
    // How long an unfinished sequence waits for its next byte before a lone ESC counts as the Escape key. Over ssh
    // a key's bytes come in one piece (bench/README.md); 20 ms still covers the gap between two bytes on a serial
    // line of 600 baud.
    static constexpr std::chrono::milliseconds kEscapeWait{20};

    // Takes bytes as read; returns the keys they complete, in order.
    std::vector<console::Key> Feed(std::string_view bytes);
    // True while the bytes read so far end inside a sequence, a character or a paste (the caller waits kEscapeWait).
    bool Pending() const { return state_ != State::Ground || !utf8_.empty() || pasting_; }
    // The wait for the rest is over: a lone ESC becomes the Escape key, anything else unfinished is dropped.
    std::vector<console::Key> Expire();
    // The answers read since the last call, in the order they came.
    std::vector<Reply> TakeReplies();

private:
    enum class State { Ground, Escape, Csi, LinuxFunction, Ss3 };

    void Byte(unsigned char b, std::vector<console::Key>& out);
    void Text(unsigned char b, std::vector<console::Key>& out);
    void Sequence(unsigned char final, std::vector<console::Key>& out);
    bool Answer(unsigned char final);
    void EnhancedKey(std::vector<console::Key>& out);
    void Typed(unsigned char b, std::vector<console::Key>& out);

    State state_ = State::Ground;
    std::string params_;     // parameter and intermediate bytes of the sequence being read
    bool overlong_ = false;  // the parameters ran past any key's: the sequence is dropped at its end
    std::string utf8_;       // the bytes of an unfinished UTF-8 character
    size_t utf8Need_ = 0;    // how many bytes that character has in all
    bool pasting_ = false;
    bool doubled_ = false;  // a second ESC came right after the first
    bool afterCr_ = false;  // the last byte was CR: an LF right after it is the same Enter
    std::vector<Reply> replies_;
};

}  // namespace nimbrel::platform
