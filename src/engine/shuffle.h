#pragma once

#include <cstdint>

namespace engine {

// Refills order[1..n] with a permutation of 1..n drawn from the block-order generator
// and returns the generator's new state. The generator works in x87 extended precision
// so that a process always gives the same orders for the same seeds. `bitmap` picks how
// already drawn values are recognised (both ways give the same order).
double ShuffleOrder(double seed, int n, std::int32_t* order, bool bitmap);

} // namespace engine
