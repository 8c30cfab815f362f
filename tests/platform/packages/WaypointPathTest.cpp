// A route's waypoint positions are kept between frames: every change that moves a
// waypoint in the world, or changes which waypoints there are, must show at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/packages/WaypointPath.h"

namespace sj {
namespace {

// Two routes: one of the children of its own object (under a parent "Holder"), one of a
// list of objects that hang under "Rack".
struct Routes {
    // The two routes lie on different axes, children at x = 0, 5, 10 and listed waypoints at z =
    // 1, 2, so positions taken from the wrong route show up. "ListRoute" gets no children of its
    // own.
    Routes() {
        holder = engine.createObject("Holder");
        GameObject* own = engine.createObject("OwnRoute", &holder->transform());
        children = own->AddComponent<WaypointPath>();
        for (float x : {0.0f, 5.0f, 10.0f})
            engine.createObject("Child", &own->transform())->transform().setLocalPosition({x, 0, 0});
        rack = engine.createObject("Rack");
        listed = engine.createObject("ListRoute")->AddComponent<WaypointPath>();
        for (float z : {1.0f, 2.0f}) {
            GameObject* w = engine.createObject("Listed", &rack->transform());
            w->transform().setLocalPosition({0, 0, z});
            listed->waypoints.emplace_back(&w->transform());
        }
    }
    // What a route without any kept positions would read.
    static std::vector<Vector3> fresh(const WaypointPath& path) {
        // Mirrors the choice of source: a list with entries wins, even if some of them no longer
        // refer to anything, and the children count only when the list is empty.
        std::vector<Vector3> out;
        if (!path.waypoints.empty()) {
            for (const Ref<Transform>& w : path.waypoints)
                if (w) out.push_back(w->position());
            return out;
        }
        for (Transform* c : path.transform().children()) out.push_back(c->position());
        return out;
    }
    Transform& child(int i) { return *children->transform().GetChild(i); }

    Engine engine;
    GameObject* holder = nullptr;
    GameObject* rack = nullptr;
    WaypointPath* children = nullptr;
    WaypointPath* listed = nullptr;
};

// Both routes are compared in each case, also the one a change does not touch. When the holder's
// scale becomes 2, for example, the child at x = 5 must read 10 while the listed route stays as it
// was. Clearing the list leaves "ListRoute" with neither entries nor children, so its two kept
// positions must give way to none.
TEST(WaypointPath, KeptPositionsFollowEveryChangeOfTheRoute) {
    const struct {
        const char* what;
        std::function<void(Routes&)> change;
    } cases[] = {
        {"a waypoint moves", [](Routes& r) { r.child(1).setLocalPosition({5, 3, 0}); }},
        {"the route's parent turns", [](Routes& r) { r.holder->transform().setEulerAngles({0, 90, 0}); }},
        {"the route's parent grows", [](Routes& r) { r.holder->transform().setLocalScale({2, 2, 2}); }},
        {"a listed waypoint's parent moves", [](Routes& r) { r.rack->transform().setPosition({7, 0, 7}); }},
        {"a waypoint changes parent", [](Routes& r) { r.child(2).SetParent(&r.rack->transform(), false); }},
        {"the children are reordered",
         [](Routes& r) {
             // Detaching and attaching again puts the first child behind its siblings, so the same
             // three waypoints come in another order.
             Transform& first = r.child(0);
             first.SetParent(nullptr);
             first.SetParent(&r.children->transform());
         }},
        {"a listed waypoint is removed",
         [](Routes& r) {
             // Only the object is destroyed; the list keeps its entry, which fresh() passes over
             // with its check of the reference.
             r.engine.destroy(&r.listed->waypoints[0]->gameObject());
             r.engine.frame(0.02);
         }},
        {"a child waypoint is removed",
         [](Routes& r) {
             r.engine.destroy(&r.child(0).gameObject());
             r.engine.frame(0.02);
         }},
        {"the list grows", [](Routes& r) { r.listed->waypoints.emplace_back(&r.child(1)); }},
        {"the list empties into the route's children", [](Routes& r) { r.listed->waypoints.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that no change carries over into the next one.
        Routes r;
        // This first read is needed: it makes the routes take in their positions before the
        // change. Without it the later read could be the first one, and stale positions would go
        // unnoticed.
        for (WaypointPath* p : {r.children, r.listed}) ASSERT_EQ(p->positions(), Routes::fresh(*p));
        c.change(r);
        for (WaypointPath* p : {r.children, r.listed}) EXPECT_EQ(p->positions(), Routes::fresh(*p));
    }
}

}  // namespace
}  // namespace sj
