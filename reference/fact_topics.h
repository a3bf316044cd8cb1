#pragma once
// The thirteen reference topics of the fact-file viewer: each a key letter, its menu label and the text file that
// holds it. The texts themselves live beside the program in plain CP437 files, so they can be changed without
// touching the program.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/files.h"
#include "console/keyboard.h"

namespace nimbrel::reference {

struct FactTopic {
    char key;                // upper case; a key selects its topic in either case
    std::string_view label;  // as the viewer's menu shows it
    std::string_view fileName;
    bool fullScreen = false;  // shown on a cleared screen without page breaks (the humidity map)
};

// The topics in menu order: left column, right column, row by row.
std::span<const FactTopic> FactTopics();

// The topic a key selects, or none (two-character keys select nothing).
std::optional<FactTopic> TopicForKey(const console::Key& key);

}  // namespace nimbrel::reference
