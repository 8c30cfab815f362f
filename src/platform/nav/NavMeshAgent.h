#pragma once
// A walker on the navigation mesh. Once enabled on an active object near the mesh it is
// placed on the mesh (isOnNavMesh) and the NavigationWorld moves its object every frame,
// after the Update of all components, by the scaled frame time: a paused game (time scale
// 0) freezes every agent. It steers around walls and other agents, speeds up and brakes
// with `acceleration`, and comes to rest once it is within `stoppingDistance` of its
// destination along its path.
//
// Agents far from the player and out of the main camera's view are stepped more cheaply:
// they keep walking their paths but neither avoid nor push anyone, skip the search for
// shortcuts, and work out their remaining distance every fourth frame. They are judged
// every frame, with some slack both ways, so one wakes well before it comes near or into
// view; a level without a player steps every agent in full.
//
// Disabling the agent takes it off the mesh and drops its path; enabling it again places
// it where its object now stands. Moving the object by hand moves the agent there too
// (as Warp does), keeping its destination.
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class NavigationWorld;

class NavMeshAgent : public Component {
public:
    static void Describe(ClassBuilder<NavMeshAgent>& c);
    ~NavMeshAgent() override;

    float speed = 3.5f;          // top speed, units per second
    float acceleration = 8.0f;   // units per second squared, also for braking
    float angularSpeed = 120.0f; // turning toward the direction of travel, degrees per second
    float stoppingDistance = 0;  // comes to rest this far before the destination
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0;        // height of the object's origin above the mesh
    bool isStopped = false;      // true: brakes to a halt; the destination is kept
    bool updateRotation = true;  // turn the object toward where it is going

    // Asks for a path to the point of the mesh nearest `target`. False (and the old
    // destination kept) when the agent is not on the mesh or no mesh lies near `target`.
    bool SetDestination(const Vector3& target);
    // The destination on the mesh; the agent's own position when it has none.
    Vector3 destination() const;
    // Places the agent at the mesh point nearest `position`; false when there is none,
    // and then the agent is off the mesh. The destination is kept.
    bool Warp(const Vector3& position);
    void ResetPath();
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }

    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // False while it is stepped the cheap way, far from the player and out of view.
    bool isWatched() const { return near_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pathPending_; }
    // Along the path to the destination; infinite while the path is being searched, 0
    // without a destination.
    float remainingDistance() const { return remaining_; }
    Vector3 velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    Vector3 destination_;
    unsigned destinationPoly_ = 0;
    bool hasPath_ = false;
    bool pathPending_ = false;
    float remaining_ = 0;
    Vector3 velocity_;
    Vector3 lastPosition_;       // where the world last put the object
    bool warnedOffMesh_ = false;
    bool near_ = true;
};

}  // namespace sj
