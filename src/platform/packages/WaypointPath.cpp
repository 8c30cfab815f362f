/*
 * Hands out the waypoints' world positions from a cache that is checked on every request.
 * positions() asks cacheIsCurrent(), which walks the sources again and compares them with what
 * rebuildCache() recorded. Both go through forEachSource(), so they see the same transforms in the
 * same order.
 */
#include "platform/packages/WaypointPath.h"

#include "platform/core/GameObject.h"

namespace sj {

void WaypointPath::Describe(ClassBuilder<WaypointPath>& c) {
    c.field("waypoints", &WaypointPath::waypoints);
}

template <class Visit>
bool WaypointPath::forEachSource(Visit&& visit) const {
    // One entry is enough to choose the list: if all its objects are gone, the route is empty
    // rather than falling back to the children.
    if (!waypoints.empty()) {
        for (const Ref<Transform>& w : waypoints)
            if (Transform* t = w.get())
                if (!visit(*t)) return false;
        return true;
    }
    for (Transform* child : transform().children())
        if (!visit(*child)) return false;
    return true;
}

bool WaypointPath::cacheIsCurrent() const {
    if (!cached_) return false;
    size_t source = 0, link = 0;
    const bool same = forEachSource([&](const Transform& t) {
        // A Ref reads as none once its transform is gone, so a new object that happens to
        // sit at the same address is never taken for the old one.
        if (source >= sources_.size() || sources_[source].get() != &t) return false;
        ++source;
        for (const Transform* p = &t; p; p = p->parent(), ++link)
            if (link >= chains_.size() || chains_[link].first != p || chains_[link].second != p->version())
                return false;
        // The recorded chain must end here too, otherwise a waypoint whose topmost parent was
        // taken away would still match.
        return link < chains_.size() && chains_[link++].first == nullptr;
    });
    // Catches waypoints missing at the end: three recorded but two visited leaves source at 2.
    return same && source == sources_.size();
}

void WaypointPath::rebuildCache() const {
    positions_.clear();
    sources_.clear();
    chains_.clear();
    forEachSource([&](Transform& t) {
        positions_.push_back(t.position());
        sources_.emplace_back(&t);
        for (const Transform* p = &t; p; p = p->parent()) chains_.emplace_back(p, p->version());
        chains_.emplace_back(nullptr, 0u);
        return true;
    });
    cached_ = true;
}

const std::vector<Vector3>& WaypointPath::positions() const {
    if (!cacheIsCurrent()) rebuildCache();
    return positions_;
}

}  // namespace sj
