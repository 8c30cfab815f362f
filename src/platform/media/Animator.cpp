/*
 * Runs a state machine whose transitions are opened by named parameters, and tells drawing which
 * one or two clips to show. Parameters of each type are stored as floats in values_, at the same
 * index as in parameters. A step in advance rebuilds the index tables when they no longer match
 * the lists, moves the state times and the running fade, then asks open about the candidate
 * transitions and lets take switch the state. The tables must be current before stateSpeed, open
 * or take runs, because these use the stored indices without checking them against the lists.
 */
#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/MediaWorld.h"

namespace sj {
namespace {

constexpr float kBlendSlack = 1e-5f;

const char* typeName(AnimatorParameterType t) {
    for (const auto& n : kAnimatorParameterTypeNames)
        if (n.value == t) return n.name;
    return "?";
}

}  // namespace

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .op("SetTrigger", &Animator::setTriggerByName);
}

void Animator::OnEnable() {
    MediaWorld::enlist(this);
    // Forces the next advance to resolve the names again, which is how edits made in place while
    // disabled are picked up.
    resolved_ = false;
    enterDefault();
}

void Animator::OnDisable() { MediaWorld::delist(this); }

void Animator::report(const std::string& what) const {
    // The whole message is the key, so two different problems with one name are both logged, each
    // a single time.
    if (reported_.insert(what).second) Log::Error("Animator on " + gameObject().path() + ": " + what);
}

void Animator::ensureValues() const {
    // Only the count is compared. When it differs, all values start again from their defaults,
    // including those scripts had set.
    if (values_.size() == parameters.size()) return;
    values_.clear();
    for (const auto& p : parameters) {
        float v = p.defaultValue;
        // Defaults are brought into the form the setters store: a Bool default of 0.5 becomes 1,
        // an Int default of 2.7 becomes 2.
        if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
            v = v != 0 ? 1.0f : 0.0f;
        else if (p.type == AnimatorParameterType::Int)
            v = std::trunc(v);
        values_.push_back(v);
    }
}

// Finds the first parameter of that name and reports a missing one or, unless anyType is set, one
// of another type. Values are filled in before an index is returned, so the caller can use it on
// values_ straight away.
int Animator::parameterIndex(std::string_view name, AnimatorParameterType wanted, bool anyType) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name != name) continue;
        if (!anyType && parameters[i].type != wanted) {
            report("parameter '" + std::string(name) + "' is a " + typeName(parameters[i].type) +
                   ", not a " + typeName(wanted));
            return -1;
        }
        ensureValues();
        return static_cast<int>(i);
    }
    report("no parameter named '" + std::string(name) + "'");
    return -1;
}

void Animator::set(std::string_view name, AnimatorParameterType type, float value) {
    int i = parameterIndex(name, type, false);
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::get(std::string_view name, AnimatorParameterType type) const {
    int i = parameterIndex(name, type, false);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const { return get(name, AnimatorParameterType::Bool) != 0; }
void Animator::SetFloat(std::string_view name, float value) { set(name, AnimatorParameterType::Float, value); }
float Animator::GetFloat(std::string_view name) const { return get(name, AnimatorParameterType::Float); }
void Animator::SetInteger(std::string_view name, int value) {
    set(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(get(name, AnimatorParameterType::Int));
}
void Animator::SetTrigger(std::string_view name) { set(name, AnimatorParameterType::Trigger, 1); }
void Animator::ResetTrigger(std::string_view name) { set(name, AnimatorParameterType::Trigger, 0); }

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::enterDefault() {
    // Clearing the previous state and the blend times drops any fade that was running, so the
    // default state shows at full weight from its start.
    previous_ = -1;
    currentTime_ = previousTime_ = blendElapsed_ = blendDuration_ = 0;
    if (states.empty()) {
        current_ = -1;
        return;
    }
    current_ = defaultState.empty() ? 0 : stateIndex(defaultState);
    if (current_ < 0) {
        // A misspelt default state is reported, and the machine starts in the first state instead.
        report("no state named '" + defaultState + "' to start in");
        current_ = 0;
    }
}

const std::string& Animator::currentState() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<size_t>(current_)].name
               : none;
}

std::string Animator::currentClip() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<size_t>(current_)].clipName()
               : std::string();
}

// Compares the address and length of the three lists, which is cheap enough for each step and
// reads no names.
bool Animator::resolvedIsCurrent() const {
    return resolved_ && resolvedLists_[0] == parameters.data() && resolvedSizes_[0] == parameters.size() &&
           resolvedLists_[1] == states.data() && resolvedSizes_[1] == states.size() &&
           resolvedLists_[2] == transitions.data() && resolvedSizes_[2] == transitions.size();
}

void Animator::resolve() {
    ensureValues();
    // Looks up silently, unlike parameterIndex, so that an unknown name is reported when it is
    // used and not while the tables are built.
    auto firstParameter = [&](const std::string& name) {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == name) return static_cast<int>(i);
        return -1;
    };
    stateKey_.clear();
    speedParameter_.clear();
    for (const AnimatorState& s : states) {
        // States named idle, walk, idle get the keys 0, 1, 0, so a transition from "idle" applies
        // at either index.
        stateKey_.push_back(stateIndex(s.name));
        int speedIndex = -1;
        if (!s.speedParameter.empty()) {
            speedIndex = firstParameter(s.speedParameter);
            // A parameter of the wrong type is marked like an unknown one, which sends stateSpeed
            // through get and its error report.
            if (speedIndex < 0 || parameters[static_cast<size_t>(speedIndex)].type != AnimatorParameterType::Float)
                speedIndex = -2;
        }
        speedParameter_.push_back(speedIndex);
    }
    resolvedTransitions_.clear();
    resolvedConditions_.clear();
    for (const AnimatorTransition& t : transitions) {
        ResolvedTransition r{};
        r.from = t.from.empty() ? -1 : stateIndex(t.from);
        // An unmatched "from" needs a mark of its own: left at -1 it would mean any state, and a
        // misspelt name would open the transition everywhere.
        if (!t.from.empty() && r.from < 0) r.from = kNoState;
        r.to = stateIndex(t.to);
        if (r.to < 0) r.to = kNoState;
        // Conditions of all transitions share one flat list, in order, so the start position and
        // the transition's own condition count are enough to find them.
        r.firstCondition = resolvedConditions_.size();
        for (const AnimatorCondition& c : t.conditions) {
            const int i = firstParameter(c.parameter);
            resolvedConditions_.push_back(
                {i, i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger});
        }
        resolvedTransitions_.push_back(r);
    }
    resolvedLists_[0] = parameters.data();
    resolvedLists_[1] = states.data();
    resolvedLists_[2] = transitions.data();
    resolvedSizes_[0] = parameters.size();
    resolvedSizes_[1] = states.size();
    resolvedSizes_[2] = transitions.size();
    resolved_ = true;
}

// Multiplies the state's own speed by its speed parameter, if it has one. For a name marked -2,
// get returns 0, so the state's time stands still.
float Animator::stateSpeed(int state) const {
    const AnimatorState& s = states[static_cast<size_t>(state)];
    const int i = speedParameter_[static_cast<size_t>(state)];
    if (i == -1) return s.speed;
    // A name that does not resolve goes the way of a lookup by name, which reports it.
    if (i < 0) return s.speed * get(s.speedParameter, AnimatorParameterType::Float);
    return s.speed * values_[static_cast<size_t>(i)];
}

float Animator::clipTime(int state, float time) const {
    const AnimatorState& s = states[static_cast<size_t>(state)];
    if (s.length <= 0) return 0;
    if (s.loop) {
        float t = std::fmod(time, s.length);
        return t < 0 ? t + s.length : t;
    }
    return std::clamp(time, 0.0f, s.length);
}

float Animator::normalizedTime() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
    float length = states[static_cast<size_t>(current_)].length;
    return length > 0 ? currentTime_ / length : 0;
}

float Animator::transitionBlend() const {
    // Outside a fade the current state has the full weight, which also avoids dividing by a zero
    // duration.
    if (previous_ < 0 || blendDuration_ <= 0) return 1;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

std::vector<ClipWeight> Animator::clipWeights() const {
    std::vector<ClipWeight> out;
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return out;
    float w = transitionBlend();
    // The outgoing state comes first and the two weights add up to 1. A quarter of the way through
    // a fade they are 0.75 and 0.25.
    if (previous_ >= 0)
        out.push_back({states[static_cast<size_t>(previous_)].clipName(), clipTime(previous_, previousTime_),
                       1 - w});
    out.push_back({states[static_cast<size_t>(current_)].clipName(), clipTime(current_, currentTime_), w});
    return out;
}

bool Animator::open(size_t transition) const {
    const AnimatorTransition& t = transitions[transition];
    // State time is not wrapped for loops, so an exit time of 1.5 waits for one and a half runs of
    // the clip. A negative exit time means no wait.
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
    const ResolvedCondition* resolved = &resolvedConditions_[resolvedTransitions_[transition].firstCondition];
    for (const AnimatorCondition& c : t.conditions) {
        const int i = (resolved++)->parameter;
        if (i < 0) {
            parameterIndex(c.parameter, AnimatorParameterType::Bool, true);  // reports it
            return false;
        }
        float v = values_[static_cast<size_t>(i)];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v != 0; break;
            case AnimatorConditionMode::IfNot: holds = v == 0; break;
            case AnimatorConditionMode::Greater: holds = v > c.threshold; break;
            case AnimatorConditionMode::Less: holds = v < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = v != c.threshold; break;
        }
        // All conditions must hold. A transition without any is open as soon as its exit time has
        // passed.
        if (!holds) return false;
    }
    return true;
}

void Animator::take(size_t transition, int target) {
    const AnimatorTransition& t = transitions[transition];
    const ResolvedCondition* resolved = &resolvedConditions_[resolvedTransitions_[transition].firstCondition];
    // Only triggers this transition tests are used up; others stay set for a later transition.
    for (size_t k = 0; k < t.conditions.size(); ++k, ++resolved)
        if (resolved->trigger) values_[static_cast<size_t>(resolved->parameter)] = 0;
    // Only one outgoing state is kept. If a fade is still running, the older state is dropped and
    // the one that was fading in becomes the outgoing one, starting at full weight.
    previous_ = current_;
    previousTime_ = currentTime_;
    current_ = target;
    currentTime_ = 0;
    blendElapsed_ = 0;
    blendDuration_ = std::max(0.0f, t.duration);
    // Without a duration there is no fade, so no previous state may remain or IsInTransition would
    // stay true until the next step.
    if (blendDuration_ <= 0) previous_ = -1;
}

void Animator::advance(float seconds) {
    if (states.empty()) return;
    if (!resolvedIsCurrent()) resolve();
    // The state list may have been replaced by a shorter one since the last step, so both indices
    // are checked before they are used.
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) enterDefault();
    if (previous_ >= static_cast<int>(states.size())) previous_ = -1;

    // The machine's speed scales clips and fades alike, while a state's speed scales only its
    // clip. With a frame of 0.1 s, speed 2 and state speed 0.5, the clip moves 0.1 s and the fade
    // 0.2 s.
    const float d = seconds * speed;
    currentTime_ += d * stateSpeed(current_);
    if (previous_ >= 0) {
        previousTime_ += d * stateSpeed(previous_);
        blendElapsed_ += d;
        // The slack ends a fade that rounding has left just short of its duration.
        if (blendElapsed_ + kBlendSlack >= blendDuration_) previous_ = -1;
    }

    const int here = stateKey_[static_cast<size_t>(current_)];
    // The first pass tries transitions from any state, the second those of the current state. At
    // most one is taken per step, so a chain of open transitions needs one step for each link.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < resolvedTransitions_.size(); ++k) {
            const ResolvedTransition& t = resolvedTransitions_[k];
            bool fromAny = t.from == -1;
            if (pass == 0 ? !fromAny : (fromAny || t.from != here)) continue;
            if (t.to == kNoState) {
                report("no state named '" + transitions[k].to + "' for a transition");
                continue;
            }
            // Skipping the current state keeps an any-state transition whose condition stays true
            // from restarting its target in each step.
            if (t.to == current_ || !open(k)) continue;
            take(k, t.to);
            return;
        }
    }
}

}  // namespace sj
