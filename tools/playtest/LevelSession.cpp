/*
 * Runs one level as next, engine frame, next and so on, closed by finish. The constructor swaps in
 * a key store of its own, resets what an earlier level could leave behind and loads the scene.
 * Finish reads the outcome while that scene is still loaded, then puts the previous store back;
 * the destructor makes the level's store current again just for the unloading. After a failed load
 * there is no view, and the session is over from the start with the error as its note.
 */
#include "playtest/LevelSession.h"

#include "creature/DamageGiver.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputState.h"
#include "playtest/EndStateHash.h"
#include "playtest/KillTargetLevelView.h"
#include "playtest/ObjectiveLevelView.h"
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

}  // namespace

LevelSession::LevelSession(PlaytestWorld world, std::uint32_t seed, const GameplayScene& scene, int level,
                           const SavedKeyMap& keys, bool stopAtEnd, std::optional<double> cap,
                           BeforeFrame beforeFrame)
    : world_(world),
      scene_(scene),
      stopAtEnd_(stopAtEnd),
      cap_(cap),
      beforeFrame_(std::move(beforeFrame)),
      previousStore_(SavedKeys::Current()) {
    result_.scene = scene.name;
    result_.level = level;
    for (const auto& [name, value] : keys) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store_.SetInt(name, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store_.SetFloat(name, *f);
        else
            store_.SetString(name, std::get<std::string>(value));
    }
    // Has to happen before the load, so that scripts waking with the scene read this level's keys.
    SavedKeys::SetCurrent(&store_);
    Engine& engine = world_.engine;
    // What a menu's leaving control does: the game runs at full speed again.
    engine.time().setTimeScale(1);
    world_.input.clearAxisOverrides();
    // Seeded right before the load, so that random draws made during loading repeat as well.
    Random::InitState(seed);
    std::string bad = engine.scenes().loadNow(scene.buildIndex);
    if (!bad.empty()) {
        result_.note = bad;
        over_ = true;
        return;
    }
    eyes_ = std::make_unique<SceneEyes>(engine, world_.ui);
    view_ = viewFor(scene, *eyes_);
    // The balance to subtract in finish: 200 here and 250 at the end make 50 coins earned.
    coinsBefore_ = store_.GetInt(view_->coinKey());
    start_ = engine.time().timeAsDouble();
    realStart_ = engine.time().realtimeSinceStartup();
}

LevelSession::~LevelSession() {
    // The level's scene goes with it, and whatever its scripts save on the way out goes
    // into the level's store, not into the one in use before (the player's own).
    if (view_) {
        SavedKeys::SetCurrent(&store_);
        world_.engine.unloadScene();
    }
    SavedKeys::SetCurrent(previousStore_);
}

void LevelSession::afterFrame() {
    Engine& engine = world_.engine;
    view_->observe(*eyes_);
    // Asked after each frame until a value appears, then kept for the rest of the level.
    if (!limit_) limit_ = view_->limit();
    // Only the first sighting counts, so the wait for the end panel does not add to the level's
    // time.
    if (!goalAt_ && view_->goalReached()) goalAt_ = engine.time().timeAsDouble();
    // A replay stops here: its callback decides the end, not the panels or the clock.
    if (!stopAtEnd_) return;
    if (view_->finished()) {
        over_ = true;
        return;
    }
    // A given cap wins. Otherwise a level limited to 120 s is given up after 160 s, and one
    // without a limit after 600 s.
    double allowed = cap_ ? *cap_ : (limit_ ? *limit_ + 40.0 : 600.0);
    if (engine.time().realtimeSinceStartup() - realStart_ >= allowed) {
        result_.note = "gave up after " + std::to_string(static_cast<int>(allowed)) + " s";
        over_ = true;
    }
}

bool LevelSession::next(double& seconds) {
    if (over_) return false;
    // Before the first frame there is nothing to judge yet.
    if (frame_ > 0) afterFrame();
    if (over_) return false;
    // Only a proposal, which the callback may overwrite.
    seconds = frameSeconds(world_.engine);
    if (!beforeFrame_(frame_, *view_, seconds)) {
        over_ = true;
        return false;
    }
    ++frame_;
    return true;
}

LevelResult LevelSession::finish() {
    // A repeated call returns the stored result without reading the scene or changing the current
    // store again.
    if (finished_) return result_;
    finished_ = true;
    LevelResult& r = result_;
    if (view_) {
        Engine& engine = world_.engine;
        r.limit = limit_ ? std::optional<double>(*limit_) : std::nullopt;
        // If the goal was never reached, the time runs to the end of the session.
        r.time = (goalAt_ ? *goalAt_ : engine.time().timeAsDouble()) - start_;
        r.won = view_->finished() && !view_->lost();
        if (view_->lost()) r.note = view_->lossReason();
        // A win clears the note. Otherwise a reason already noted, such as giving up, is kept in
        // preference to the general wording.
        if (r.won)
            r.note.clear();
        else if (r.note.empty())
            r.note = view_->finished() ? "lost" : "not finished";
        r.kills = view_->kills();
        if (DamageGiver* d = DamageGiver::instance.get()) r.health = d->MaxHealth;
        r.coins = store_.GetInt(view_->coinKey()) - coinsBefore_;
        // Covers the scene and the level's own keys, so it has to be taken before the scene is
        // unloaded.
        EndStateHash hash;
        hash.addScene(engine);
        hash.addKeys(store_);
        r.endHash = hash.hex();
    }
    SavedKeys::SetCurrent(previousStore_);
    return r;
}

}  // namespace sj
