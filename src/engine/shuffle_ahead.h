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
// no further ahead than the run has taken orders so far, or kFloorOrders if that is more,
// and waits there until the run has taken half of them.
class ShuffleAhead {
public:
    // A repair pass's random swaps take one order per block still unplaced, back to back,
    // far faster than the helper makes them: 650 in a large centre's first pass. That count
    // is known only once construction, which takes no orders, has ended, so the helper goes
    // this far ahead from the start: the first pass's orders with some room, as the count
    // varies from centre to centre.
    static constexpr std::size_t kFloorOrders = 768;
    // The ring holds kFloorOrders orders, or more where they are small: at most this much.
    static constexpr std::size_t kSmallRingBytes = 2u << 20;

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
    // A ring of slots_ orders of n_ + 1 entries (1..n; a block number never exceeds the
    // store's block capacity, so 16 bits hold it); the ready ones are the count_ slots from
    // first_.
    std::vector<std::uint16_t> ring_;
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
