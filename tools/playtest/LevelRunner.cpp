/*
 * Builds a LevelSession around a callback that supplies each frame's input, then alternates
 * session and engine until the session stops. In play the callback lets the bot act, through a
 * recorder when a tape is wanted; in replay it feeds back the taped events and frame lengths. Both
 * use the runner's seed, and a replay takes its starting keys from the tape, so the two begin
 * alike.
 */
#include "playtest/LevelRunner.h"

#include "platform/core/Engine.h"
#include "playtest/LiveControls.h"
#include "playtest/PlaytestBot.h"
#include "playtest/RecordingControls.h"
#include "playtest/SceneEyes.h"

namespace sj {
namespace {

// The session's next must come before every frame: it judges the frame that just ran and sets the
// length of the coming one. The last frame has therefore been observed by the time finish is
// called.
LevelResult runToTheEnd(Engine& engine, LevelSession& session) {
    double seconds = 0;
    while (session.next(seconds)) engine.frame(seconds);
    return session.finish();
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
        // Stored as a float, unlike the ints around it; LevelSession picks the store's setter by
        // the type held here.
        keys["Sounds"] = 1.0f;
    } else {
        // Player selection, mode selection and level selection: the first animal in its
        // first skin, the scene's mode, the level open and chosen.
        keys["Player"] = 0;
        keys["Materials0"] = 0;
        keys["Mode"] = scene.mode;
        // The mode is part of the key: mode 1 and level 3 give "UnlockedLevel1" = 3.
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
        // A tape level that is used again must not keep the frames of an earlier run.
        record->frames.clear();
    }
    Engine& engine = world_.engine;
    SceneEyes eyes(engine, world_.ui);
    // Made at the first callback, because the view it needs exists only once the session has
    // loaded the scene.
    std::unique_ptr<PlaytestBot> bot;
    LevelSession session(world_, seed_, scene, level, keys, true, capSeconds,
                         [&](long long frame, const LevelView& view, double& seconds) {
                             if (!bot) bot = std::make_unique<PlaytestBot>(eyes, view, controls);
                             if (record) {
                                 // The frame is added before the bot acts so that its events have
                                 // somewhere to go. The recorder's pointer is renewed every frame
                                 // and cleared after the act, since growing the vector can move
                                 // the frames.
                                 record->frames.push_back({seconds, {}});
                                 recording.recordInto(&record->frames.back());
                             }
                             bot->act(engine.time().timeAsDouble(), frame);
                             recording.recordInto(nullptr);
                             return true;
                         });
    return runToTheEnd(engine, session);
}

std::unique_ptr<LevelSession> LevelRunner::startReplay(const GameplayScene& scene, const TapeLevel& tape) {
    // Shared because the callback outlives this call and std::function needs captures it can copy.
    auto live = std::make_shared<LiveControls>(world_.input, world_.ui);
    return std::make_unique<LevelSession>(
        world_, seed_, scene, tape.level, tape.keys, false, std::nullopt,
        [live, &tape](long long frame, const LevelView&, double& seconds) {
            // The tape's length alone ends a replay: with 100 frames, 0 to 99 are played and the
            // request for 100 stops it.
            if (frame >= static_cast<long long>(tape.frames.size())) return false;
            const TapeFrame& f = tape.frames[static_cast<size_t>(frame)];
            for (const TapeEvent& e : f.events) {
                switch (e.kind) {
                    case TapeEvent::Kind::Axis: live->setAxis(e.name, e.value); break;
                    case TapeEvent::Kind::Key: live->pressKey(e.name); break;
                    case TapeEvent::Kind::Tap: live->tapAt(e.point); break;
                }
            }
            // Replaces the length the session proposed, so that game time advances as it did when
            // recorded.
            seconds = f.seconds;
            return true;
        });
}

LevelResult LevelRunner::replay(const GameplayScene& scene, const TapeLevel& tape) {
    std::unique_ptr<LevelSession> session = startReplay(scene, tape);
    return runToTheEnd(world_.engine, *session);
}

}  // namespace sj
