// Scene files write enumerations by name; a wrong name lists the choices.
#include <gtest/gtest.h>

#include <span>

#include "platform/core/DataValue.h"
#include "platform/core/FieldContext.h"
#include "platform/core/NamedEnumCodec.h"
#include "platform/media/WrapMode.h"
#include "platform/ui/Text.h"

namespace sj {
namespace {

enum class Side { Left, Right };
constexpr EnumName<Side> kSideNames[] = {{Side::Left, "Left"}, {Side::Right, "Right"}};
std::span<const EnumName<Side>> enumNames(Side) { return kSideNames; }

struct NoReferences : ReadContext {
    void deferObjectReference(const std::string&, std::function<std::string(GameObject*)>) override {}
};

TEST(NamedEnum, ReadsByNameAndListsTheChoicesOtherwise) {
    NoReferences ctx;
    Side side = Side::Left;
    EXPECT_TRUE(NamedEnumCodec<Side>::read(DataValue(std::string("Right")), side, ctx));
    EXPECT_EQ(side, Side::Right);
    EXPECT_FALSE(NamedEnumCodec<Side>::read(DataValue(std::string("Up")), side, ctx));
    EXPECT_NE(ctx.error.find("Left, Right, found 'Up'"), std::string::npos) << ctx.error;
    // media and UI enumerations share the one codec, so a script may include both
    WrapMode mode = WrapMode::Default;
    EXPECT_TRUE(FieldCodec<WrapMode>::read(DataValue(std::string("Loop")), mode, ctx));
    EXPECT_EQ(mode, WrapMode::Loop);
}

}  // namespace
}  // namespace sj
