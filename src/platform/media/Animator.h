#pragma once
// Animation state machine: states that each show a clip, transitions between them opened
// by parameters that scripts set by name ("idle", "walk", "run", "dead", "cinamatic" bools,
// the "speed" float), each with a cross-fade time. Scene files describe it:
//   "parameters":  [ { "name": "walk", "type": "Bool" },
//                    { "name": "speed", "type": "Float", "defaultValue": 1 } ],
//   "states":      [ { "name": "idle", "clip": "Idle", "length": 2 },
//                    { "name": "walk", "clip": "Walk", "speedParameter": "speed" } ],
//   "transitions": [ { "from": "idle", "to": "walk", "duration": 0.25,
//                      "conditions": [ { "parameter": "walk", "mode": "If" } ] },
//                    { "to": "dead", "conditions": [ { "parameter": "dead", "mode": "If" } ] } ]
// A transition without "from" leaves any state. Once per frame (after Update) the machine
// moves on by the scaled frame time and takes the first open transition: those from any
// state first, then those of the current state, in their order. A transition into the
// state already shown is never taken. Enabling the component starts it over in its
// default state (the parameters keep their values).
// Names of unknown parameters, or a value of the wrong type, log an error once per name
// and change nothing.
// The names in states and transitions are resolved to indices once, the first time the
// machine moves after being enabled (or after its lists were replaced), so a frame
// compares numbers, not strings. A script that edits a state or transition in place
// while the machine runs disables and enables it again to have the edit read.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/AnimatorCondition.h"
#include "platform/media/AnimatorParameter.h"
#include "platform/media/AnimatorState.h"
#include "platform/media/AnimatorTransition.h"
#include "platform/media/ClipWeight.h"

namespace sj {

class Animator : public Component {
public:
    static void Describe(ClassBuilder<Animator>& c);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // For drawing and tests.
    const std::string& currentState() const;  // empty before the machine runs
    std::string currentClip() const;
    float currentStateTime() const { return currentTime_; }
    float normalizedTime() const;
    bool IsInTransition() const { return previous_ >= 0; }
    // Weight of the current state in the running cross-fade: 0 at its start, 1 outside one.
    float transitionBlend() const;
    // The previous state (while fading out) and the current one with their weights.
    std::vector<ClipWeight> clipWeights() const;

    // Moves the machine on by `seconds` of game time (the media world calls it).
    void advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    int parameterIndex(std::string_view name, AnimatorParameterType wanted, bool anyType) const;
    void set(std::string_view name, AnimatorParameterType type, float value);
    float get(std::string_view name, AnimatorParameterType type) const;
    void ensureValues() const;
    int stateIndex(std::string_view name) const;
    void enterDefault();
    float stateSpeed(int state) const;
    float clipTime(int state, float time) const;
    bool open(size_t transition) const;
    void take(size_t transition, int target);
    void report(const std::string& what) const;
    void setTriggerByName(const std::string& name) { SetTrigger(name); }

    // The lists with their names resolved (see above). A negative parameter index means
    // the name does not resolve: the slow path by name then reports it as before.
    struct ResolvedCondition {
        int parameter;
        bool trigger;
    };
    struct ResolvedTransition {
        int from;  // -1: from any state; kNoState: names no state (never taken)
        int to;    // kNoState: names no state (reported whenever tried)
        size_t firstCondition;
    };
    static constexpr int kNoState = -2;
    bool resolvedIsCurrent() const;
    void resolve();

    bool resolved_ = false;
    const void* resolvedLists_[3] = {nullptr, nullptr, nullptr};
    size_t resolvedSizes_[3] = {0, 0, 0};
    std::vector<int> stateKey_;        // per state: the first state of the same name
    std::vector<int> speedParameter_;  // per state: -1 none, -2 unknown, else its index
    std::vector<ResolvedTransition> resolvedTransitions_;
    std::vector<ResolvedCondition> resolvedConditions_;

    mutable std::vector<float> values_;
    mutable std::set<std::string, std::less<>> reported_;
    int current_ = -1, previous_ = -1;
    float currentTime_ = 0, previousTime_ = 0;
    float blendElapsed_ = 0, blendDuration_ = 0;
};

}  // namespace sj
