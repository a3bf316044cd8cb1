#pragma once
// Work on items that need nothing of one another (files to write, pages to build, charts to draw) spread over the
// machine's cores.
#include <cstddef>
#include <functional>

namespace nimbrel::posix {

// Calls `work(i)` once for each i below `count`, on up to 16 threads at once (this one among them; fewer for few
// items), and returns when every call has returned. The fault seam counts calls from every thread, in the order
// they come.
void InParallel(size_t count, const std::function<void(size_t i)>& work);

}  // namespace nimbrel::posix
