#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"

namespace sj::test {
namespace {

// A service destroyed after the engine must be able to tell that the engine is gone
// instead of calling into freed memory.
TEST(EngineRef, ReadsNoneOnceTheEngineIsDestroyed) {
    auto engine = std::make_unique<Engine>();
    Ref<Engine> handle = engine.get();
    EXPECT_EQ(handle.get(), engine.get());
    engine.reset();
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace sj::test
