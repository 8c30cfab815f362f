#pragma once
// The tap-to-select ray of the orbit camera MyCamera: a touch or a click ("Fire1") on an
// object with the right tag and layer makes that object the camera's orbit target. With
// the defaults only objects tagged "Player" on layer 8 are selected, in every physics
// step. Rays meet solid colliders only: a sensing volume around an animal does not take
// the tap away from the animal itself.
#include <string>

#include "platform/core/FieldList.h"
#include "platform/core/NamedEnumCodec.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace sj {

class Transform;

// When MyCamera runs the tap selection.
enum class everyFrameOptions { EveryFrame = 0, LateFrame = 1, PhysicsStep = 2 };
std::span<const EnumName<everyFrameOptions>> enumNames(everyFrameOptions);
template <>
struct FieldCodec<everyFrameOptions> : NamedEnumCodec<everyFrameOptions> {};

struct Rays {
    Ray ray;
    RaycastHit hit;
    int layer = 8;              // 0: any layer
    std::string Tag = "Player"; // "": any tag
    Ref<Transform> hitted;      // what the last cast hit
    float refreshrate = 1;      // seconds between MyCamera's view checks
    everyFrameOptions Frame = everyFrameOptions::PhysicsStep;

    // An unlimited ray from `position` along `direction`: the transform hit, or none.
    Transform* castray(const Vector3& position, const Vector3& direction);
    // The tap selection for the MyCamera on `trans`.
    void Update(Transform& trans);
    // Whether an object passes the tag and layer rule.
    bool selects(const std::string& tag, int objectLayer) const;

    static void DescribeFields(FieldList<Rays>& f) {
        f.field("layer", &Rays::layer)
            .field("Tag", &Rays::Tag)
            .field("refreshrate", &Rays::refreshrate)
            .field("Frame", &Rays::Frame);
    }
};

}  // namespace sj
