#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace sj::test {
namespace {

// A service that removes itself from its engine in its destructor, as every service must.
class CountingService : public EngineSystem {
public:
    explicit CountingService(Engine& e) : engine_(&e) { e.addSystem(this); }
    ~CountingService() override {
        if (engine_) engine_->removeSystem(this);
    }
    void beginFrame() override { ++frames; }
    void engineDestroyed() override {
        engine_ = nullptr;
        ++told;
    }
    int frames = 0;
    int told = 0;

private:
    Engine* engine_;
};

TEST(EngineSystem, ServiceGoneBeforeTheEngineIsNoLongerCalled) {
    Engine engine;
    auto service = std::make_unique<CountingService>(engine);
    engine.frame(0.02);
    EXPECT_EQ(service->frames, 1);
    service.reset();
    engine.frame(0.02);  // would reach the freed service under the address sanitizer
}

TEST(EngineSystem, EngineGoneBeforeTheServiceTellsItOnce) {
    auto engine = std::make_unique<Engine>();
    CountingService service(*engine);
    engine->frame(0.02);
    engine.reset();
    EXPECT_EQ(service.told, 1);
    EXPECT_EQ(service.frames, 1);
}

}  // namespace
}  // namespace sj::test
