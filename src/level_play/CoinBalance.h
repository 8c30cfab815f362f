#pragma once
// Coin sums of the objective flow. A balance is kept in a 32-bit saved key: an addition
// that would pass the largest int stops there instead of wrapping to a negative balance,
// and no addition (a refund, a bad stored value) takes a balance below zero.
namespace sj {

// `balance + amount`, held between 0 and the largest int.
int addCoins(int balance, long long amount);

}  // namespace sj
