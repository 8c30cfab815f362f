/*
 * Folds a run's end state into one 64-bit FNV-1a value. addScene walks the object trees from the
 * roots and addKeys goes through the saved keys; both turn what they find into text, numbers or
 * float bits, which all end in bytes and the shared h_. Each call continues from the last, so the
 * order of calls and of visits is part of the result.
 */
#include "playtest/EndStateHash.h"

#include <cstdio>
#include <cstring>

#include "creature/DamageGiver.h"
#include "creature/HealthManager.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TimeController.h"
#include "level_play/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/store/SavedKeys.h"

namespace sj {
namespace {

// Visits a parent before its children, in child order.
void visitTree(GameObject& o, EndStateHash& h, const std::function<void(GameObject&)>& f) {
    f(o);
    for (Transform* c : o.transform().children()) visitTree(c->gameObject(), h, f);
}

}  // namespace

void EndStateHash::bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        h_ ^= b[i];
        h_ *= 1099511628211ull;
    }
}

// The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a", "bc"
// hash differently.
void EndStateHash::text(const std::string& s) {
    addNumber(s.size());
    bytes(s.data(), s.size());
}

// Hashes the bit pattern, not the value, so 0.0 and -0.0 count as different.
void EndStateHash::real(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    addNumber(bits);
}

void EndStateHash::addNumber(std::uint64_t v) { bytes(&v, sizeof v); }

void EndStateHash::addScene(Engine& engine) {
    text(engine.scenes().activeScene().name);
    addNumber(static_cast<std::uint64_t>(engine.time().frameCount()));
    real(engine.time().time());
    real(engine.time().timeScale());
    auto each = [this](GameObject& o) {
        // Skips this object's own state only; visitTree still goes on to its children, which are
        // tested in their turn.
        if (o.removalPending()) return;
        text(o.path());
        addNumber(o.activeSelf() ? 1 : 0);
        Vector3 p = o.transform().position();
        Quaternion r = o.transform().rotation();
        for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w}) real(f);
        if (auto* h = o.GetComponent<HealthManager>()) {
            real(h->Currenthealth);
            addNumber(h->IsAlive ? 1 : 0);
        }
        if (auto* d = o.GetComponent<DamageGiver>()) real(d->MaxHealth);
        if (auto* a = o.GetComponent<Animation>())
            for (const AnimationState& s : a->clips) {
                text(s.name);
                real(s.time);
                real(s.speed);
            }
        if (auto* m = o.GetComponent<Animator>())
            for (const AnimatorParameter& param : m->parameters) {
                // Only float parameters enter the hash.
                if (param.type != AnimatorParameterType::Float) continue;
                text(param.name);
                real(m->GetFloat(param.name));
            }
        if (auto* oh = o.GetComponent<ObjectiveHandler>())
            for (int v : {oh->Progress, oh->Enemies, oh->Started ? 1 : 0}) addNumber(static_cast<std::uint64_t>(v));
        if (auto* ui = o.GetComponent<UiManager>())
            for (int v : {ui->collectedCoins, ui->totalkills}) addNumber(static_cast<std::uint64_t>(v));
        if (auto* t = o.GetComponent<TimeController>()) real(t->timeToCompleteLevel);
    };
    for (GameObject* root : engine.roots())
        if (root) visitTree(*root, *this, each);
}

void EndStateHash::addKeys(const SavedKeys& keys) {
    for (const auto& [name, value] : keys.values()) {
        text(name);
        // The type's index comes before the value, so an integer and a float with the same bits
        // stay distinct.
        addNumber(value.index());
        if (const auto* i = std::get_if<std::int32_t>(&value))
            addNumber(static_cast<std::uint64_t>(*i));
        else if (const auto* f = std::get_if<float>(&value))
            real(*f);
        else
            text(std::get<std::string>(value));
    }
}

std::string EndStateHash::hex() const {
    // Sixteen digits, padded with zeros, and the terminator.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
    return buf;
}

}  // namespace sj
