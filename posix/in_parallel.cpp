#include "posix/in_parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace nimbrel::posix {

namespace {

constexpr size_t kItemsAThread = 8;  // a thread costs about as much to start as a few items take

}  // namespace

void InParallel(size_t count, const std::function<void(size_t i)>& work, size_t mostThreads) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    const size_t threads = std::min({static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency())),
                                     mostThreads, count / kItemsAThread + 1});
    std::vector<std::jthread> pool;  // joined when it goes, before `work` and `next` do
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
}

}  // namespace nimbrel::posix
