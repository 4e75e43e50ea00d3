#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
//
// What the helper made and the run never took is work lost on the second core: it goes
// at most as many orders ahead as the run has taken so far (a few to begin with), in a
// buffer of bounded size, and waits there until the run has taken half of them.
class ShuffleAhead {
public:
    // The orders waiting take this much memory at most,
    static constexpr std::size_t kMaxBytes = 2u << 20;
    // and are at most this many before the run has taken as many.
    static constexpr std::size_t kFirstOrders = 64;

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

    // Waits until the helper rests, as far ahead as it may go, and returns how many orders
    // are waiting then; 0 when no helper runs.
    std::size_t WaitUntilResting();

private:
    struct State {
        double from = 0;
        double to = 0;
    };
    std::size_t Limit() const;
    bool LowOnOrders() const;
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    // A ring of slots_ orders of n_ + 1 entries (1..n; block numbers fit 16 bits); the
    // ready ones are the count_ slots from first_.
    std::vector<std::int16_t> ring_;
    std::vector<State> states_;
    std::size_t slots_ = 0;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::size_t taken_ = 0; // orders handed out since the start
    bool resting_ = false;
    bool stopping_ = false;
    double next_ = 0; // the state the helper makes its next order from
    int n_ = 0;
    std::uint64_t chain_ = 0; // moved on whenever a caller leaves the chain
};

} // namespace engine
