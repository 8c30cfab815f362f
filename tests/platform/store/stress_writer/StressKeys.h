#pragma once
// The keys the stress writer saves every frame, all derived from one frame counter, so
// a reader can tell whether a file holds a single snapshot.
#include <string>

namespace sj::stress {

inline constexpr int KeyCount = 20;  // ints and floats each, plus the counter and a text
inline constexpr char CounterKey[] = "counter";
inline constexpr char TextKey[] = "text";

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "i" + std::to_string(k).
inline std::string numbered(const char* word, int k) { return std::string(word).append(std::to_string(k)); }
inline std::string intKey(int k) { return numbered("i", k); }
inline std::string floatKey(int k) { return numbered("f", k); }

inline int intValue(int counter, int k) { return counter * 3 + k; }
// Exact in a float for every counter the test reaches (below 2^20).
inline float floatValue(int counter, int k) { return static_cast<float>(counter) + k * 0.25f; }
inline std::string textValue(int counter) { return numbered("frame ", counter); }

}  // namespace sj::stress
