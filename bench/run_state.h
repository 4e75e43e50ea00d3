#pragma once

#include "engine/engine.h"
#include "store/plan_store.h"

#include <cstdint>
#include <cstring>
#include <vector>

// What an engine run has done up to a given moment, as two builds of the engine must agree
// on it for the same work: every block's placement, pin, priority and marks, the best
// snapshot, the blocked counters, the generator's state and the placement pumps so far.
namespace bench {

struct BlockState {
    int placed, gun, saat, pinned, priority, tried, bestPlaced, bestGun, bestSaat;
    bool operator==(const BlockState&) const = default;
};

struct RunState {
    std::vector<BlockState> blocks;
    std::uint64_t countersHash = 0;
    std::uint64_t seedBits = 0;
    int pumps = 0;
    bool operator==(const RunState&) const = default;
};

// FNV-1a over bytes, folded into a running hash.
inline std::uint64_t HashBytes(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ULL;
    }
    return hash;
}

inline constexpr std::uint64_t kHashStart = 14695981039346656037ULL;

inline RunState CaptureRunState(const store::PlanStore& s, const engine::Engine& e, int pumps) {
    RunState state;
    state.pumps = pumps;
    std::memcpy(&state.seedBits, &s.shuffleSeed, sizeof state.seedBits);
    std::uint64_t hash = kHashStart;
    for (int b = 1; b <= s.BlockCount(); ++b) {
        const store::AtamaBlock& block = s.blocks[b];
        state.blocks.push_back({block.YERLESTIMI, block.GUN_ID, block.SAAT_ID, block.CAKILDIMI,
                                block.priority, block.tried, block.bestPlaced, block.bestGun,
                                block.bestSaat});
        for (int d = 0; d <= s.DayCount(); ++d)
            for (int h = 0; h < store::kGridHours; ++h) {
                const std::int32_t counter = e.Blocked(b, d, h);
                hash = HashBytes(hash, &counter, sizeof counter);
            }
    }
    state.countersHash = hash;
    return state;
}

inline std::uint64_t Digest(const RunState& state) {
    std::uint64_t hash = kHashStart;
    for (const BlockState& b : state.blocks)
        hash = HashBytes(hash, &b, sizeof b);
    hash = HashBytes(hash, &state.countersHash, sizeof state.countersHash);
    hash = HashBytes(hash, &state.seedBits, sizeof state.seedBits);
    return HashBytes(hash, &state.pumps, sizeof state.pumps);
}

} // namespace bench
