#pragma once
// A small scene kit for the physics tests: an engine with a physics world, helpers that
// build colliders and bodies, and a component that writes every physics event it hears
// into a shared journal as "<listener>:<Event>(<other object>)".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sj::test {

using Journal = std::vector<std::string>;

class EventLog : public Component {
public:
    explicit EventLog(Journal* journal, std::string label = {})
        : journal_(journal), label_(std::move(label)) {}

    void OnTriggerEnter(Collider& other) override { note("Enter", other.gameObject().name); }
    void OnTriggerStay(Collider& other) override { note("Stay", other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { note("Exit", other.gameObject().name); }
    void OnCollisionEnter(Collision& c) override {
        note("Touch", c.gameObject->name);
        lastEnter = c;
    }
    void OnCollisionExit(Collision& c) override {
        note("Untouch", c.gameObject->name);
        lastExit = c;
    }

    Collision lastEnter, lastExit;

private:
    void note(const char* what, const std::string& other) {
        journal_->push_back((label_.empty() ? gameObject().name : label_) + ":" + what + "(" + other + ")");
    }
    Journal* journal_;
    std::string label_;
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics{engine};
    Journal journal;

    // Runs `n` physics steps (one per frame of 0.02 s).
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
    // Runs one step and returns the journal lines it wrote.
    Journal step() {
        journal.clear();
        steps(1);
        return journal;
    }

    GameObject* object(const std::string& name, const Vector3& pos, Transform* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        o->transform().setPosition(pos);
        return o;
    }
    EventLog* listen(GameObject* o, std::string label = {}) {
        return o->AddComponent<EventLog>(&journal, std::move(label));
    }
    BoxCollider* box(GameObject* o, const Vector3& size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    SphereCollider* sphere(GameObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    CapsuleCollider* capsule(GameObject* o, float radius, float height, bool trigger = false) {
        auto* c = o->AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody* body(GameObject* o, bool kinematic, bool gravity = false) {
        auto* b = o->AddComponent<Rigidbody>();
        b->isKinematic = kinematic;
        b->useGravity = gravity;
        return b;
    }
    // A static trigger box and a kinematic ball that the tests move by targets.
    GameObject* zone(const std::string& name, const Vector3& pos, const Vector3& size) {
        GameObject* o = object(name, pos);
        box(o, size, true);
        listen(o);
        return o;
    }
    GameObject* ball(const std::string& name, const Vector3& pos, float radius = 0.5f) {
        GameObject* o = object(name, pos);
        body(o, true);
        sphere(o, radius);
        listen(o);
        return o;
    }
};

}  // namespace sj::test
