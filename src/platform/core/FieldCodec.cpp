/*
 * Checks and converts the number lists of the vector, rotation and colour codecs, and points
 * object and transform references at an object once it has been found.
 */
#include "platform/core/FieldCodec.h"

namespace sj::detail {

bool readFloats(const DataValue& v, float* out, size_t minCount, size_t maxCount, ReadContext& ctx) {
    auto expected = [&] {
        return minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                    : "expected a list of " + std::to_string(minCount) + " to " +
                                          std::to_string(maxCount) + " numbers";
    };
    if (!v.isArray() || v.items().size() < minCount || v.items().size() > maxCount)
        return ctx.fail(expected());
    // Numbers are written as they pass, so a bad third entry leaves the first two in out. The
    // codecs therefore pass a local array with room for maxCount numbers.
    for (size_t i = 0; i < v.items().size(); ++i) {
        if (!v.items()[i].isNumber()) return ctx.fail(expected());
        out[i] = static_cast<float>(v.items()[i].asNumber());
    }
    return true;
}

std::string bindGameObject(GameObject* obj, Ref<GameObject>& out) {
    out = obj;
    return {};
}

std::string bindTransform(GameObject* obj, Ref<Transform>& out) {
    out = &obj->transform();
    return {};
}

}  // namespace sj::detail
