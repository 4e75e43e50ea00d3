#include "engine/shuffle.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the block-order generator needs 80-bit extended precision");

namespace {

double NextValue(double x) {
    const long double base = 3.14159268L - static_cast<long double>(x);
    const long double power = base * base * base * base * base * base;
    const double y = static_cast<double>(power);
    // floor without a library call for the values the map produces; exact either way.
    if (y >= 0 && y < 9.0e18)
        return y - static_cast<double>(static_cast<long long>(y));
    return y - std::floor(y);
}

} // namespace

double ShuffleOrder(double seed, int n, std::int32_t* order, bool bitmap) {
    if (n <= 0)
        return seed;
    // A generator caught in a short cycle might never reach some value: after this many
    // draws in a row without a new one, the remaining positions take the missing values
    // in ascending order.
    const long long missLimit = 1024 + 64LL * n;
    std::vector<std::uint8_t> seen(bitmap ? n + 1 : 0, 0);
    double x = seed;
    int i = 1;
    long long misses = 0;
    while (i <= n) {
        x = NextValue(x);
        int v = static_cast<int>(static_cast<long double>(n) * x) + 1;
        if (v > n || v < 1) // x within rounding of 1, or a seed that is no number
            v = n;
        bool drawn = false;
        if (bitmap) {
            drawn = seen[v] != 0;
        } else {
            for (int k = 1; k < i && !drawn; ++k)
                drawn = order[k] == v;
        }
        if (drawn) {
            if (++misses < missLimit)
                continue;
            break;
        }
        misses = 0;
        order[i++] = v;
        if (bitmap)
            seen[v] = 1;
    }
    if (i <= n) {
        std::vector<std::uint8_t> taken(n + 1, 0);
        for (int k = 1; k < i; ++k)
            taken[order[k]] = 1;
        for (int v = 1; v <= n; ++v)
            if (!taken[v])
                order[i++] = v;
    }
    return x;
}

} // namespace engine
