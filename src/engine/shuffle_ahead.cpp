#include "engine/shuffle_ahead.h"

#include "engine/shuffle.h"

#include <algorithm>
#include <cfenv>
#include <cstring>

namespace engine {

namespace {

// Block numbers are kept in 16 bits while they wait.
constexpr int kMaxAheadBlocks = 32767;

bool SameState(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void ShuffleAhead::Start(double seed, int n) {
    Stop();
    if (n <= 0 || n > kMaxAheadBlocks)
        return;
    std::fenv_t environment;
    std::fegetenv(&environment);
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        next_ = seed;
        n_ = n;
        const std::size_t bytes = sizeof(std::int16_t) * (static_cast<std::size_t>(n) + 1);
        capacity_ = std::max<std::size_t>(2, kMaxBytes / bytes);
    }
    thread_ = std::thread([this, environment] {
        // The generator works in extended precision: the helper rounds as the engine does.
        std::fesetenv(&environment);
        Work();
    });
}

void ShuffleAhead::Stop() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    std::lock_guard lock(mutex_);
    ready_.clear();
    stopping_ = false;
}

void ShuffleAhead::Work() {
    std::vector<std::int32_t> order;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || ready_.size() < capacity_; });
        if (stopping_)
            return;
        const double from = next_;
        const int n = n_;
        const std::uint64_t chain = chain_;
        lock.unlock();
        order.resize(static_cast<std::size_t>(n) + 1);
        Made made;
        made.from = from;
        made.to = ShuffleOrder(from, n, order.data(), true);
        made.order.resize(order.size());
        std::transform(order.begin(), order.end(), made.order.begin(),
                       [](std::int32_t v) { return static_cast<std::int16_t>(v); });
        lock.lock();
        // A caller that went its own way meanwhile moved the chain on; this order is then
        // not the one that follows.
        if (chain == chain_) {
            next_ = made.to;
            ready_.push_back(std::move(made));
        }
        changed_.notify_all();
    }
}

double ShuffleAhead::Next(double seed, int n, std::int32_t* order) {
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        if (n == n_) {
            // The helper is making the order this state starts, or is about to: wait for it.
            changed_.wait(lock, [&] { return !ready_.empty() || !SameState(next_, seed); });
            if (!ready_.empty() && SameState(ready_.front().from, seed)) {
                Made made = std::move(ready_.front());
                ready_.pop_front();
                lock.unlock();
                changed_.notify_all();
                for (int i = 1; i <= n; ++i)
                    order[i] = made.order[static_cast<std::size_t>(i)];
                return made.to;
            }
        }
        // Off the chain: what was made ahead is of no use; the helper goes on from the
        // state after this order.
        ready_.clear();
        ++chain_;
        const double to = ShuffleOrder(seed, n, order, true);
        next_ = to;
        n_ = n;
        lock.unlock();
        changed_.notify_all();
        return to;
    }
    return ShuffleOrder(seed, n, order, true);
}

} // namespace engine
