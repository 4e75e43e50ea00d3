#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Works out the coming block orders on a second core while the engine runs. An order
// depends only on the generator's state and the block count, so the chain of orders from
// a state is fixed: the helper walks it ahead, and each order it made is handed out only
// to a caller whose state and count are the ones the order was made from. Anything else
// (no helper, another state, another count) is worked out on the spot, so a caller always
// gets exactly what ShuffleOrder gives, whatever the helper did.
class ShuffleAhead {
public:
    // How much the orders made ahead may hold at most.
    static constexpr std::size_t kMaxBytes = 32u << 20;

    ShuffleAhead() = default;
    ~ShuffleAhead() { Stop(); }
    ShuffleAhead(const ShuffleAhead&) = delete;
    ShuffleAhead& operator=(const ShuffleAhead&) = delete;

    // Starts the helper on the chain from this state for n blocks (a running helper is
    // stopped first). It computes in the floating-point environment of the calling thread.
    void Start(double seed, int n);
    // Stops the helper and waits for it; the orders made ahead are dropped.
    void Stop();
    bool Running() const { return thread_.joinable(); }

    // order[1..n] := the order from this state, as ShuffleOrder(seed, n, order, true)
    // gives it; returns the state after it.
    double Next(double seed, int n, std::int32_t* order);

private:
    struct Made {
        double from = 0;
        double to = 0;
        std::vector<std::int16_t> order; // entries 1..n; block numbers fit 16 bits
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    std::deque<Made> ready_;
    std::size_t capacity_ = 0; // orders that may wait in ready_
    bool stopping_ = false;
    double next_ = 0; // the state the helper makes its next order from
    int n_ = 0;
    std::uint64_t chain_ = 0; // moved on whenever a caller leaves the chain
};

} // namespace engine
