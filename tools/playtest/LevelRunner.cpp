#include "playtest/LevelRunner.h"

#include <functional>
#include <memory>

#include "creature/DamageGiver.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputState.h"
#include "platform/store/SavedKeys.h"
#include "playtest/EndStateHash.h"
#include "playtest/KillTargetLevelView.h"
#include "playtest/LiveControls.h"
#include "playtest/ObjectiveLevelView.h"
#include "playtest/PlaytestBot.h"
#include "playtest/RecordingControls.h"
#include "playtest/SceneEyes.h"

namespace sj {
namespace {

// Frames run at the rate the game asks for (the gameplay scenes ask for 30), else 60.
double frameSeconds(Engine& engine) {
    int fps = engine.time().targetFrameRate();
    return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

std::unique_ptr<LevelView> viewFor(const GameplayScene& scene, const SceneEyes& eyes) {
    if (scene.flow == GameplayScene::Flow::KillTarget) return std::make_unique<KillTargetLevelView>(eyes);
    return std::make_unique<ObjectiveLevelView>(eyes);
}

// Keeps the level's own store in use while it runs, and the previous one afterwards.
class StoreInUse {
public:
    explicit StoreInUse(SavedKeys& keys) : previous_(SavedKeys::Current()) { SavedKeys::SetCurrent(&keys); }
    ~StoreInUse() { SavedKeys::SetCurrent(previous_); }
    StoreInUse(const StoreInUse&) = delete;
    StoreInUse& operator=(const StoreInUse&) = delete;

private:
    SavedKeys* previous_;
};

int balance(const SavedKeys& keys, const std::string& key) { return keys.GetInt(key); }

// One frame's work before it runs: false ends the level. Sets the frame's length.
using BeforeFrame = std::function<bool(long long frame, const LevelView& view, double& seconds)>;

LevelResult runLevel(PlaytestWorld& w, std::uint32_t seed, const GameplayScene& scene, int level,
                     const SavedKeyMap& keys, bool stopAtEnd, std::optional<double> cap,
                     const BeforeFrame& beforeFrame) {
    LevelResult r;
    r.scene = scene.name;
    r.level = level;
    SavedKeys store;
    for (const auto& [name, value] : keys) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.SetInt(name, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(name, *f);
        else
            store.SetString(name, std::get<std::string>(value));
    }
    StoreInUse inUse(store);
    Engine& engine = w.engine;
    // What a menu's leaving control does: the game runs at full speed again.
    engine.time().setTimeScale(1);
    w.input.clearAxisOverrides();
    Random::InitState(seed);
    std::string bad = engine.scenes().loadNow(scene.buildIndex);
    if (!bad.empty()) {
        r.note = bad;
        return r;
    }
    SceneEyes eyes(engine, w.ui);
    std::unique_ptr<LevelView> view = viewFor(scene, eyes);
    const std::string coinKey = view->coinKey();
    const int coinsBefore = balance(store, coinKey);
    const double start = engine.time().timeAsDouble();
    const double realStart = engine.time().realtimeSinceStartup();
    std::optional<double> goalAt;
    std::optional<float> limit;
    for (long long frame = 0;; ++frame) {
        double seconds = frameSeconds(engine);
        if (!beforeFrame(frame, *view, seconds)) break;
        engine.frame(seconds);
        view->observe(eyes);
        if (!limit) limit = view->limit();
        if (!goalAt && view->goalReached()) goalAt = engine.time().timeAsDouble();
        if (stopAtEnd && view->finished()) break;
        if (stopAtEnd) {
            double allowed = cap ? *cap : (limit ? *limit + 40.0 : 600.0);
            if (engine.time().realtimeSinceStartup() - realStart >= allowed) {
                r.note = "gave up after " + std::to_string(static_cast<int>(allowed)) + " s";
                break;
            }
        }
    }
    r.limit = limit ? std::optional<double>(*limit) : std::nullopt;
    r.time = (goalAt ? *goalAt : engine.time().timeAsDouble()) - start;
    r.won = view->finished() && !view->lost();
    if (view->lost()) r.note = view->lossReason();
    if (r.won) r.note.clear();
    else if (r.note.empty()) r.note = view->finished() ? "lost" : "not finished";
    r.kills = view->kills();
    if (DamageGiver* d = DamageGiver::instance.get()) r.health = d->MaxHealth;
    r.coins = balance(store, coinKey) - coinsBefore;
    EndStateHash hash;
    hash.addScene(engine);
    hash.addKeys(store);
    r.endHash = hash.hex();
    return r;
}

}  // namespace

SavedKeyMap LevelRunner::startingKeys(const GameplayScene& scene, int level) {
    SavedKeyMap keys;
    if (scene.flow == GameplayScene::Flow::KillTarget) {
        // Animal selection and level selection by place: the first animal, the level
        // open and chosen, the sound on.
        keys["Bike"] = 0;
        keys["level"] = level;
        keys["levelselected"] = level;
        keys["Sounds"] = 1.0f;
    } else {
        // Player selection, mode selection and level selection: the first animal in its
        // first skin, the scene's mode, the level open and chosen.
        keys["Player"] = 0;
        keys["Materials0"] = 0;
        keys["Mode"] = scene.mode;
        keys["UnlockedLevel" + std::to_string(scene.mode)] = level;
        keys["Level"] = level;
    }
    return keys;
}

LevelResult LevelRunner::play(const GameplayScene& scene, int level, std::optional<double> capSeconds,
                              TapeLevel* record) {
    LiveControls live(world_.input, world_.ui);
    RecordingControls recording(live);
    PlayerControls& controls = record ? static_cast<PlayerControls&>(recording) : live;
    const SavedKeyMap keys = startingKeys(scene, level);
    if (record) {
        record->scene = scene.name;
        record->level = level;
        record->keys = keys;
        record->frames.clear();
    }
    std::unique_ptr<PlaytestBot> bot;
    std::unique_ptr<SceneEyes> eyes;
    const LevelView* seen = nullptr;
    Engine& engine = world_.engine;
    return runLevel(world_, seed_, scene, level, keys, true, capSeconds,
                    [&](long long frame, const LevelView& view, double& seconds) {
                        if (&view != seen) {
                            eyes = std::make_unique<SceneEyes>(engine, world_.ui);
                            bot = std::make_unique<PlaytestBot>(*eyes, view, controls);
                            seen = &view;
                        }
                        if (record) {
                            record->frames.push_back({seconds, {}});
                            recording.recordInto(&record->frames.back());
                        }
                        bot->act(engine.time().timeAsDouble(), frame);
                        recording.recordInto(nullptr);
                        return true;
                    });
}

LevelResult LevelRunner::replay(const GameplayScene& scene, const TapeLevel& tape) {
    LiveControls live(world_.input, world_.ui);
    return runLevel(world_, seed_, scene, tape.level, tape.keys, false, std::nullopt,
                    [&](long long frame, const LevelView&, double& seconds) {
                        if (frame >= static_cast<long long>(tape.frames.size())) return false;
                        const TapeFrame& f = tape.frames[static_cast<size_t>(frame)];
                        for (const TapeEvent& e : f.events) {
                            switch (e.kind) {
                                case TapeEvent::Kind::Axis: live.setAxis(e.name, e.value); break;
                                case TapeEvent::Kind::Key: live.pressKey(e.name); break;
                                case TapeEvent::Kind::Tap: live.tapAt(e.point); break;
                            }
                        }
                        seconds = f.seconds;
                        return true;
                    });
}

}  // namespace sj
