// Coin sums hold between 0 and the largest int instead of wrapping.
#include <gtest/gtest.h>

#include <climits>

#include "level_play/CoinBalance.h"

namespace sj {
namespace {

TEST(CoinBalance, SumsSaturateAtTheLargestIntAndNeverGoBelowZero) {
    struct Case {
        int balance;
        long long amount;
        int expected;
    };
    const Case cases[] = {
        {5, 10, 15},
        {0, 0, 0},
        {INT_MAX - 10, 10, INT_MAX},
        {INT_MAX - 10, 11, INT_MAX},          // one past: stops at the largest int
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, LLONG_MAX, INT_MAX},        // an amount wider than the balance itself
        {100, -30, 70},
        {100, -101, 0},                        // a refund larger than the balance
        {0, LLONG_MIN, 0},
        {-2147483000, 100, 0},                 // a wrapped balance from an older save
        {-50, 120, 70},
        {INT_MAX, -1, INT_MAX - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addCoins(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
}

}  // namespace
}  // namespace sj
