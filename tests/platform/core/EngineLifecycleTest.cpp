/*
 * Checks the order in which the engine calls component hooks and what handles read after an object
 * is removed. Recorder components write their hooks to a shared journal, which the fixture clears
 * before each test. Scenes come from JSON text or are built in code, and frames are run by hand so
 * the journal can be compared between steps.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/SceneFileLoader.h"

namespace sj::test {
namespace {

class EngineLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        journal().clear();
    }
    Engine engine;
};

TEST_F(EngineLifecycle, EveryObjectOfALoadedSceneIsWokenBeforeAnyStarts) {
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [
        {"name": "A", "components": [{"class": "Recorder", "label": "a", "other": "B"}]},
        {"name": "B", "components": [{"class": "Recorder", "label": "b"}]}]})",
                                                   "inline", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine.adopt(std::move(tree));
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    engine.frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                                   "a.Start", "b.Start"}));
    auto* a = engine.find("A")->GetComponent<Recorder>();
    // A refers to B by name although B comes later in the file, so the reference has to be
    // resolved after both objects exist.
    EXPECT_EQ(a->other.get(), engine.find("B"));
    EXPECT_EQ(a->ticks, 1);
}

TEST_F(EngineLifecycle, RemovedObjectReadsAsNoneAndGetsOnDestroy) {
    GameObject* obj = engine.createObject("X");
    auto* r = obj->AddComponent<Recorder>();
    Ref<Recorder> handle = r;
    Ref<GameObject> objHandle = obj;
    engine.frame(0.02);
    Destroy(obj, 0.5f);
    engine.frame(0.02);
    EXPECT_TRUE(objHandle);
    // One frame after the call the object is still there. These 30 frames add 0.6 s, which takes
    // it past the 0.5 s delay.
    for (int i = 0; i < 30; ++i) engine.frame(0.02);
    EXPECT_FALSE(objHandle);
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal().back(), "r.OnDestroy");
}

}  // namespace
}  // namespace sj::test
