#include "level_play/CoinBalance.h"

#include <algorithm>
#include <limits>

namespace sj {

int addCoins(int balance, long long amount) {
    // Both operands fit in 32 bits after the clamp below, so the 64-bit sum never wraps.
    constexpr long long most = std::numeric_limits<int>::max();
    long long sum = static_cast<long long>(balance) + std::clamp(amount, -most - 1, most);
    return static_cast<int>(std::clamp(sum, 0LL, most));
}

}  // namespace sj
