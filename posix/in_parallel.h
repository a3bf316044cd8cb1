#pragma once
// Work on items that need nothing of one another (files to write, pages to build, charts to draw) spread over the
// machine's cores.
#include <cstddef>
#include <functional>

namespace nimbrel::posix {

inline constexpr size_t kMostThreads = 16;

// Calls `work(i)` once for each i below `count`, on up to `mostThreads` threads at once (this one among them; fewer
// for few items or few cores), and returns when every call has returned. The fault seam counts calls from every
// thread, in the order they come.
void InParallel(size_t count, const std::function<void(size_t i)>& work, size_t mostThreads = kMostThreads);

}  // namespace nimbrel::posix
