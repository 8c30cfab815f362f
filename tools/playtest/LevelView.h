#pragma once
// How the bot reads a running level of one kind of gameplay scene: whether play is on,
// what the current objective asks to reach, which panels a player would close, and how
// the level ended. Reading only: nothing here changes the scene.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace sj {

class GameObject;
class SceneEyes;

// Something to reach: a victim to bite, or a volume to walk into.
struct LevelTarget {
    Ref<GameObject> object;
    Vector3 point;
};

// A button a player presses when it shows: the panel it sits on (none: anywhere) and what
// it is bound to (empty: any button of that panel).
struct ButtonWish {
    Ref<GameObject> panel;
    std::string call;
};

class LevelView {
public:
    virtual ~LevelView() = default;
    // The player is in control and the level's goal is still open.
    virtual bool playing() const = 0;
    // The level's goal has been reached (the end panel may come later).
    virtual bool goalReached() const = 0;
    // An end panel shows: the level is over, won or lost.
    virtual bool finished() const = 0;
    virtual bool lost() const = 0;
    // Why the level was lost, for the report.
    virtual std::string lossReason() const = 0;
    virtual std::vector<LevelTarget> targets() const = 0;
    virtual GameObject* player() const = 0;
    // The panels' buttons a player presses to get on with the game, most wanted first.
    virtual std::vector<ButtonWish> buttonsToPress() const = 0;
    // The level's time limit, when it has one.
    virtual std::optional<float> limit() const = 0;
    // Victims killed so far.
    virtual int kills() const = 0;
    // The saved key of this flow's coin balance.
    virtual std::string coinKey() const = 0;
    // Called once per frame after the frame ran, to keep counts.
    virtual void observe(const SceneEyes&) {}
};

}  // namespace sj
