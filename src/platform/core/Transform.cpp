/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain. World setters convert into the parent's space and end in the
 * local setters, which raise version_. Nothing in world space is cached, so a moved parent shows
 * in its children at once, at a cost that grows with depth. Parent and child links are plain
 * pointers and must be changed on both sides together.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace sj {
namespace {

// An axis with zero scale gives 0 instead of infinity or NaN.
Vector3 safeDivide(const Vector3& v, const Vector3& s) {
    auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

const std::shared_ptr<char>& Transform::lifeToken() const { return owner_.lifeToken(); }

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    ++version_;
}

void Transform::setLocalRotation(const Quaternion& q) {
    // Normalized so that rounding from repeated Rotate calls does not build up.
    localRotation_ = q.normalized();
    ++version_;
}

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    ++version_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Multiplies the scales axis by axis and ignores rotations between the levels, so it is not exact
// under a rotated parent with uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then moves. With position (10, 0, 0), scale 2 and no rotation, local (1,
// 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: (12, 0, 0) less 10 is 2, divided by scale 2 is 1.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return safeDivide(Quaternion::Inverse(rotation()) * (world - position()), lossyScale());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    Quaternion delta = Quaternion::Euler(eulerDeg);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float deg, Space space) {
    Quaternion delta = Quaternion::AngleAxis(deg, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

// Does nothing if the parent is unchanged or lies below this transform. Without worldPositionStays
// the local values are kept, so the object moves along with its new parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // Read while the old parent is still linked; the setters below then convert these values
    // against the new one. World scale 2 under a parent of scale 4 becomes local scale 0.5.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        setLocalScale(parent_ ? safeDivide(worldScale, parent_->lossyScale()) : worldScale);
    }
    ++version_;
    owner_.onParentChanged();
}

void Transform::detachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// Keeps the local values and, unlike SetParent, does not notify the owner.
void Transform::detachFromParent() {
    if (parent_) parent_->detachChild(this);
    parent_ = nullptr;
}

// Follows child names one level per slash, so "Canvas/Bar" finds Bar under the child Canvas. The
// first child of that name is taken without backtracking, and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_.name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// A transform without a parent reports 0.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace sj
