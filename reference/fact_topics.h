#pragma once
// The thirteen reference topics of the fact-file viewer: each a key letter, its menu label and the text file that
// holds it. The texts themselves live beside the program in plain CP437 files, so they can be changed without
// touching the program.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/console/files.h"
#include "shell/console/keyboard.h"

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
std::optional<FactTopic> TopicForKey(const shell::Key& key);

// The name under which a fact file is found: the lower-case name, or the same name in capitals when only that
// exists. When neither exists the lower-case name is returned, so that opening it reports the missing file.
std::string FactFileName(const shell::Files& files, std::string_view lowerName);

}  // namespace nimbrel::reference
