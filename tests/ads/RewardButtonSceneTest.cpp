/*
 * Plays a fixture scene through the engine and the UI event system and checks that the operation
 * bound to a reward button runs when the house video is closed after its full time, not when it is
 * skipped. One scene and one wallet serve several viewings in turn, each made of a tap on the
 * button, a wait and a tap on the video's own control.
 */
#include <gtest/gtest.h>

#include "AdsTestKit.h"
#include "ads/AdsClasses.h"
#include "ads/HouseAdOverlay.h"
#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEventSystem.h"

namespace sj::test {
namespace {

// Stands for a screen's reward operation (free coins, double coins, more time).
class RewardCounter : public Component {
public:
    static void Describe(ClassBuilder<RewardCounter>& c) { c.op("Grant", &RewardCounter::Grant); }
    void Grant(int amount) { total += amount; }
    int total = 0;
};

// The binding a screen writes in its scene file: the button asks for the video, the
// reward operation is bound in "onWatched".
TEST(RewardButtonScene, TheBoundRewardRunsOnlyAfterAFullViewing) {
    AdsFolders folders;
    AppPaths::SetStreamingAssetsPath(std::string(SJ_SOURCE_DIR) + "/content");
    registerUiClasses();
    registerAdsClasses();
    ClassRegistry::global().add<RewardCounter>("RewardCounter");
    // With no provider set the video comes from the house overlay, whose controls the cases tap by
    // path.
    VelmoraAds::SetProvider(nullptr);
    VelmoraAds::_instance = nullptr;
    {
        // The inner block destroys the engine and its objects before the shared instance pointer
        // is cleared for later tests.
        Engine engine;
        UiEventSystem ui(engine);
        engine.scenes().addScene("Rewards", std::string(SJ_FIXTURES_DIR) + "/ads/RewardButtons.json");
        ASSERT_EQ(engine.scenes().validate(0), "");
        ASSERT_EQ(engine.scenes().loadNow(0), "");
        engine.frame(0.02);
        auto* wallet = engine.find("Wallet")->GetComponent<RewardCounter>();
        auto frames = [&](double s) {
            for (double t = 0; t < s; t += 0.02) engine.frame(0.02);
        };
        // Totals carry over from case to case: a skip leaves 0, a close at 5.1 s makes 500, a skip
        // at 4.0 s keeps 500 and the last close adds another 500.
        struct Case {
            double watch;
            const char* press;
            int total;
        } cases[] = {{1.0, "HouseAds/Rewarded/Skip", 0}, {5.1, "HouseAds/Rewarded/Close", 500},
                     {4.0, "HouseAds/Rewarded/Skip", 500}, {5.5, "HouseAds/Rewarded/Close", 1000}};
        for (const Case& c : cases) {
            ASSERT_EQ(ui.tap("Canvas/FreeCoins"), "");
            engine.frame(0.02);
            ASSERT_TRUE(HouseAdOverlay::find()->rewardedShown());
            frames(c.watch);
            ASSERT_EQ(ui.tap(c.press), "");
            engine.frame(0.02);
            EXPECT_FALSE(HouseAdOverlay::find()->rewardedShown());
            EXPECT_EQ(wallet->total, c.total) << c.watch;
        }
    }
    VelmoraAds::_instance = nullptr;
}

}  // namespace
}  // namespace sj::test
