#include "shell/console/platform/terminal.h"

namespace nimbrel::shell::platform {

Terminal::Terminal() = default;
Terminal::~Terminal() = default;
std::optional<Key> Terminal::NextKey(const Screen&, std::optional<std::chrono::milliseconds>) { return std::nullopt; }
void Terminal::Finish(const Screen&) {}

}  // namespace nimbrel::shell::platform
