#pragma once
// The keys the stress writer saves every frame, all derived from one frame counter, so
// a reader can tell whether a file holds a single snapshot.
#include <string>

namespace sj::stress {

inline constexpr int KeyCount = 20;  // ints and floats each, plus the counter and a text
inline constexpr char CounterKey[] = "counter";
inline constexpr char TextKey[] = "text";

inline std::string intKey(int k) { return "i" + std::to_string(k); }
inline std::string floatKey(int k) { return "f" + std::to_string(k); }

inline int intValue(int counter, int k) { return counter * 3 + k; }
// Exact in a float for every counter the test reaches (below 2^20).
inline float floatValue(int counter, int k) { return static_cast<float>(counter) + k * 0.25f; }
inline std::string textValue(int counter) { return "frame " + std::to_string(counter); }

}  // namespace sj::stress
