#pragma once
// The sounds a window run's scene plays as it starts (music, ambience) are made on a thread
// of their own while the window opens, instead of on the first frame: a music loop takes
// about a tenth of a second to synthesise. The bank hands a sound being made to whoever
// asks for it once it is done, so the mixer simply gets it early.
#include <string>
#include <thread>
#include <vector>

namespace sj {

class Engine;
class SoundBank;

class SoundPrefetch {
public:
    SoundPrefetch(const Engine& engine, const SoundBank& bank);
    ~SoundPrefetch();  // waits for the thread
    SoundPrefetch(const SoundPrefetch&) = delete;
    SoundPrefetch& operator=(const SoundPrefetch&) = delete;

    // The sounds found on the scene's active sources that play on their own (tests).
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::thread thread_;
};

}  // namespace sj
