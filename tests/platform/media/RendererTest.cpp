// Renderers: their own material copies, material swaps and restores, the sky, sorting
// order and what the drawing code finds in the media world.
#include "MediaTestSupport.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SceneRenderSettings.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/SpriteRenderer.h"

namespace sj::test {
namespace {

class RendererTest : public MediaTest {
protected:
    std::shared_ptr<Texture2D> green = std::make_shared<Texture2D>(2, 2, "textures/croc_green");
    std::shared_ptr<Texture2D> gold = std::make_shared<Texture2D>(2, 2, "textures/croc_gold");
    std::shared_ptr<Material> skin = std::make_shared<Material>("materials/croc");
    std::shared_ptr<Material> eyes = std::make_shared<Material>("materials/eyes");
    std::shared_ptr<Material> invisible = std::make_shared<Material>("materials/invisible");

    // The order of the slots matters: the tests paint index 1, which is the skin, while index 0
    // holds the eyes.
    SkinnedMeshRenderer* makeCroc(const char* name) {
        auto* r = engine.createObject(name)->AddComponent<SkinnedMeshRenderer>();
        r->setSharedMaterials({eyes, skin});
        return r;
    }
    RendererTest() { skin->mainTexture = green; }
};

TEST_F(RendererTest, ChangingAMaterialOfOneRendererLeavesTheSharedOneAndOtherRenderersAlone) {
    auto* croc = makeCroc("Croc");
    auto* other = makeCroc("Croc2");
    // Paint a skin: the main texture of material 1 becomes the chosen skin.
    croc->materials()[1]->mainTexture = gold;
    // materials() puts the renderer's own copies in its slots, while sharedMaterials() returns
    // whatever the slots hold without copying. After the first materials() call both therefore
    // show the gold texture.
    EXPECT_EQ(croc->materials()[1]->mainTexture, gold);
    EXPECT_EQ(croc->sharedMaterials()[1]->mainTexture, gold) << "the renderer now uses its copy";
    EXPECT_EQ(skin->mainTexture, green);
    // Pointer equality shows that the second croc still uses the shared material itself, not an
    // equal copy.
    EXPECT_EQ(other->sharedMaterials()[1], skin);
    EXPECT_EQ(croc->materials()[1], croc->materials()[1]) << "one copy, made once";
    EXPECT_EQ(croc->materials()[1]->name, "materials/croc (Instance)");

    // A copy of the object starts from the copies and makes its own when it asks.
    GameObject* clone = Instantiate(croc->gameObject());
    auto* cr = clone->GetComponent<SkinnedMeshRenderer>();
    // Cloning keeps the same material pointers, so at this point a change through either
    // renderer's shared list would show on both. The materials() call below is what separates
    // them.
    EXPECT_EQ(cr->sharedMaterials()[1], croc->sharedMaterials()[1]);
    cr->materials()[1]->mainTexture = green;
    EXPECT_EQ(croc->materials()[1]->mainTexture, gold);
}

TEST_F(RendererTest, AMaterialSwappedInAndTheSavedOneSwappedBack) {
    auto* croc = makeCroc("Croc");
    croc->setSharedMaterials({skin});
    croc->material()->mainTexture = gold;  // the painted skin
    // The shared pointer keeps the painted copy alive while another material takes its slot.
    std::shared_ptr<Material> saved = croc->material();
    croc->setMaterial(invisible);
    // Read through sharedMaterial(), since material() would put a copy of the invisible one in the
    // slot and the comparison would fail.
    EXPECT_EQ(croc->sharedMaterial(), invisible);
    croc->setMaterial(saved);
    EXPECT_EQ(croc->material(), saved) << "its own copy comes back, not a copy of a copy";
    EXPECT_EQ(croc->material()->mainTexture, gold);
    EXPECT_EQ(invisible->mainTexture, nullptr);
}

TEST_F(RendererTest, ARendererWithoutMaterialsGetsADefaultOneWhenAsked) {
    auto* icon = engine.createObject("Icon")->AddComponent<SpriteRenderer>();
    // material() must store the default it creates: the texture is set on the result of one call,
    // and the later checks find one filled slot.
    icon->material()->mainTexture = gold;
    EXPECT_EQ(icon->material()->shader, "Sprites/Default");
    EXPECT_EQ(icon->sharedMaterials().size(), 1u);
    auto* quad = engine.createObject("Quad")->AddComponent<MeshRenderer>();
    // This check has to precede material(): the shared getter reports an empty renderer as null,
    // whereas material() fills the slot.
    EXPECT_EQ(quad->sharedMaterial(), nullptr);
    EXPECT_EQ(quad->material()->shader, "Standard");
}

TEST_F(RendererTest, TheSceneSkyIsSetBySceneDataAndClearedWithTheScene) {
    auto sky = std::make_shared<Material>("materials/sky_day");
    GameObject* settings = engine.createObject("Settings");
    // The object stays inactive until its skybox is set, so the component already has its value
    // when activation puts it into RenderSettings.
    settings->SetActive(false);
    settings->AddComponent<SceneRenderSettings>()->skybox = sky;
    settings->SetActive(true);
    EXPECT_EQ(RenderSettings::skybox, sky);
    engine.unloadScene();
    EXPECT_EQ(RenderSettings::skybox, nullptr);
}

TEST_F(RendererTest, TheWorldListsEnabledRenderersOnActiveObjects) {
    auto* a = makeCroc("A");
    auto* b = engine.createObject("B")->AddComponent<MeshRenderer>();
    b->sortingOrder = 1000;
    // The later object also has the higher sorting order, so a before b holds by creation as well
    // as by sorting.
    EXPECT_EQ(media.renderers(), (std::vector<Renderer*>{a, b}));
    // Two separate ways out of the list: one component is disabled on an active object, the other
    // stays enabled on an inactive object.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    EXPECT_TRUE(media.renderers().empty());
    // Enabled again first, so that its absence at the end comes from the destruction and not from
    // the earlier disabling. The frame gives a deferred removal time to happen.
    a->SetEnabled(true);
    engine.destroy(&a->gameObject());
    engine.frame(0.02);
    EXPECT_TRUE(media.renderers().empty());
}

}  // namespace
}  // namespace sj::test
