// The UI and media layers both read enumerations by name; a scene script that includes
// both (a HUD that also drives animations) must compile and read either kind.
#include <gtest/gtest.h>

#include <span>

#include "platform/core/DataValue.h"
#include "platform/core/FieldContext.h"
#include "platform/media/NamedEnum.h"
#include "platform/ui/NamedEnumCodec.h"

namespace sj {
namespace {

enum class Lamp { Off, On };
constexpr EnumName<Lamp> kLampNames[] = {{Lamp::Off, "Off"}, {Lamp::On, "On"}};

enum class Side { Left, Right };
constexpr EnumName<Side> kSideNames[] = {{Side::Left, "Left"}, {Side::Right, "Right"}};
std::span<const EnumName<Side>> enumNames(Side) { return kSideNames; }

struct NoReferences : ReadContext {
    void deferObjectReference(const std::string&, std::function<std::string(GameObject*)>) override {}
};

TEST(NamedEnum, TableCodecAndUiCodecLiveSideBySide) {
    NoReferences ctx;
    Lamp lamp = Lamp::Off;
    EXPECT_TRUE((NamedEnumTableCodec<Lamp, kLampNames>::read(DataValue(std::string("On")), lamp, ctx)));
    EXPECT_EQ(lamp, Lamp::On);
    Side side = Side::Left;
    EXPECT_TRUE(NamedEnumCodec<Side>::read(DataValue(std::string("Right")), side, ctx));
    EXPECT_EQ(side, Side::Right);
    EXPECT_FALSE(NamedEnumCodec<Side>::read(DataValue(std::string("Up")), side, ctx));
    EXPECT_NE(ctx.error.find("Left, Right"), std::string::npos) << ctx.error;
}

}  // namespace
}  // namespace sj
