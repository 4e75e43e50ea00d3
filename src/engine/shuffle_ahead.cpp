#include "engine/shuffle_ahead.h"

#include "engine/shuffle.h"
#include "store/plan_store.h"

#include <algorithm>
#include <cfenv>
#include <cstring>
#include <limits>

namespace engine {

static_assert(store::kMaxBlocks <= std::numeric_limits<std::uint16_t>::max(),
              "block numbers wait in 16 bits");

namespace {

bool SameState(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void ShuffleAhead::Start(double seed, int n) {
    Stop();
    if (n <= 0 || n > store::kMaxBlocks)
        return;
    std::fenv_t environment;
    std::fegetenv(&environment);
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        resting_ = false;
        next_ = seed;
        n_ = n;
        const std::size_t bytes = sizeof(std::uint16_t) * (static_cast<std::size_t>(n) + 1);
        slots_ = std::max(kFloorOrders, kSmallRingBytes / bytes);
        ring_.assign(slots_ * (static_cast<std::size_t>(n) + 1), 0);
        states_.assign(slots_, State{});
        first_ = 0;
        count_ = 0;
        taken_ = 0;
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
    ring_ = {};
    states_ = {};
    slots_ = 0;
    count_ = 0;
    resting_ = false;
    stopping_ = false;
}

std::size_t ShuffleAhead::Limit() const {
    return std::min(slots_, std::max(kFloorOrders, taken_));
}

bool ShuffleAhead::LowOnOrders() const {
    return count_ <= Limit() / 2;
}

void ShuffleAhead::Work() {
    std::unique_lock lock(mutex_);
    const int n = n_;
    const std::size_t width = static_cast<std::size_t>(n) + 1;
    std::vector<std::int32_t> order(width);
    for (;;) {
        if (!stopping_ && count_ >= Limit()) {
            resting_ = true;
            changed_.notify_all();
            // Woken once the run has taken half of what may wait, not for every order.
            changed_.wait(lock, [&] { return stopping_ || LowOnOrders(); });
            resting_ = false;
        }
        if (stopping_)
            return;
        const double from = next_;
        const std::uint64_t chain = chain_;
        // No caller reads this slot before it is counted ready, and the helper is its only
        // writer.
        const std::size_t slot = (first_ + count_) % slots_;
        lock.unlock();
        const double to = ShuffleOrder(from, n, order.data(), true);
        std::transform(order.begin(), order.end(), ring_.begin() + slot * width,
                       [](std::int32_t v) { return static_cast<std::uint16_t>(v); });
        lock.lock();
        // A caller that went its own way meanwhile moved the chain on; this order is then
        // not the one that follows.
        if (chain == chain_) {
            states_[slot] = {from, to};
            next_ = to;
            ++count_;
        }
        changed_.notify_all();
    }
}

double ShuffleAhead::Next(double seed, int n, std::int32_t* order) {
    if (!thread_.joinable())
        return ShuffleOrder(seed, n, order, true);
    std::unique_lock lock(mutex_);
    if (n != n_) {
        // Another count: the helper's chain is not this one and stays as it is.
        lock.unlock();
        return ShuffleOrder(seed, n, order, true);
    }
    // The helper is making the order this state starts, or is about to: wait for it.
    changed_.wait(lock, [&] { return count_ > 0 || !SameState(next_, seed); });
    if (count_ > 0 && SameState(states_[first_].from, seed)) {
        const std::size_t slot = first_;
        const double to = states_[slot].to;
        lock.unlock();
        // The helper writes only slots that are not ready, so this one stays as it is.
        const std::uint16_t* made = ring_.data() + slot * (static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i)
            order[i] = made[i];
        lock.lock();
        first_ = (first_ + 1) % slots_;
        --count_;
        ++taken_;
        const bool wake = resting_ && LowOnOrders();
        lock.unlock();
        if (wake)
            changed_.notify_all();
        return to;
    }
    // Off the chain: what was made ahead is of no use; the helper goes on from the state
    // after this order.
    count_ = 0;
    ++chain_;
    const double to = ShuffleOrder(seed, n, order, true);
    next_ = to;
    lock.unlock();
    changed_.notify_all();
    return to;
}

std::size_t ShuffleAhead::WaitUntilResting() {
    if (!thread_.joinable())
        return 0;
    std::unique_lock lock(mutex_);
    // A helper that was just woken but has not yet run does not count as resting.
    changed_.wait(lock, [&] { return resting_ && !LowOnOrders(); });
    return count_;
}

} // namespace engine
