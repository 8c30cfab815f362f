// Scene files set every media field by value or asset name; a name that no asset carries
// rejects the file with the name in the error. Manifests add assets from data.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "MediaTestSupport.h"
#include "TestPictures.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/SpriteRenderer.h"

namespace sj::test {
namespace {

// Fills the inherited library with the assets that the scene texts name. Since that library is the
// current one, the loader resolves names in it, and tests can compare a loaded field with
// assets.find() by pointer.
class SceneAssetsTest : public MediaTest {
protected:
    SceneAssetsTest() {
        auto clip = std::make_shared<AudioClip>("sounds/walk");
        clip->length = 1.2f;
        assets.add(clip);
        assets.add(std::make_shared<Mesh>("meshes/croc"));
        for (const char* m : {"materials/eyes", "materials/croc", "materials/sky"})
            assets.add(std::make_shared<Material>(m));
        auto tex = std::make_shared<Texture2D>(64, 64, "textures/coin");
        assets.add(tex);
        // The rectangle covers the whole 64 x 64 texture and the pivot is its centre. The last
        // argument, 128 pixels per unit, is read back from the icon in the scene test. Create
        // takes no name here, so the name is set before the sprite enters the library, which finds
        // assets by name.
        auto coin = Sprite::Create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 128);
        coin->name = "sprites/coin";
        assets.add(coin);
    }
    // Returns the load errors, with an empty list meaning success. The given file name is only a
    // label, and it becomes the start of each error message checked below.
    std::vector<std::string> loadText(const std::string& text, ObjectTree& tree) {
        return SceneFileLoader(engine).loadText(text, "test.json", tree);
    }
};

TEST_F(SceneAssetsTest, EveryMediaClassLoadsFromASceneFile) {
    ObjectTree tree;
    auto errs = SceneFileLoader(engine).loadFile(SJ_FIXTURES_DIR "/media/every_media_class.json", tree);
    // The message is evaluated only when the assertion fails, and then the list has a first item
    // to show.
    ASSERT_TRUE(errs.empty()) << errs.front();
    // Loading fills a detached tree. Its objects have to be moved into the engine before find()
    // can reach them and before the media world lists their components.
    engine.adopt(std::move(tree));

    GameObject* croc = engine.find("Croc");
    auto* anim = croc->GetComponent<Animation>();
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->wrapMode, WrapMode::Loop);
    EXPECT_TRUE(anim->IsPlaying("idleStand")) << "the default clip plays from the start";
    // Each clip has a state of its own: this one keeps Once although the component's wrap mode is
    // Loop.
    EXPECT_EQ((*anim)["biteHigh"].wrapMode, WrapMode::Once);
    EXPECT_FLOAT_EQ((*anim)["biteHigh"].speed, 1.5f);
    EXPECT_EQ((*anim)["biteHigh"].layer, 1);

    auto* source = croc->GetComponent<AudioSource>();
    // The same pointer as in the library, so the scene refers to the asset and does not hold a
    // copy of it.
    EXPECT_EQ(source->clip, assets.find<AudioClip>("sounds/walk"));
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->isPlaying());

    auto* body = croc->GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(body->sharedMaterials().size(), 2u);
    EXPECT_EQ(body->sharedMaterials()[1], assets.find<Material>("materials/croc"));
    EXPECT_EQ(body->sharedMesh, assets.find<Mesh>("meshes/croc"));
    EXPECT_EQ(body->sortingOrder, 2);
    GameObject* prop = engine.find("Croc/Prop");
    EXPECT_EQ(prop->GetComponent<MeshFilter>()->mesh, assets.find<Mesh>("meshes/croc"));
    EXPECT_FALSE(prop->GetComponent<MeshRenderer>()->enabled());

    auto* person = engine.find("Person")->GetComponent<Animator>();
    EXPECT_EQ(person->currentState(), "idle");
    EXPECT_FLOAT_EQ(person->speed, 1.25f);
    ASSERT_EQ(person->transitions.size(), 2u);
    EXPECT_EQ(person->transitions[1].conditions[0].mode, AnimatorConditionMode::IfNot);
    EXPECT_FLOAT_EQ(person->transitions[1].exitTime, 0.5f);
    EXPECT_FLOAT_EQ(person->GetFloat("speed"), 1);
    // The parameter is set from code and a frame follows, so that the animator can take its
    // transition out of idle before the clip is read.
    person->SetBool("walk", true);
    engine.frame(0.02);
    EXPECT_EQ(person->currentClip(), "Walk");

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(&cam->gameObject(), engine.find("Main Camera"));
    EXPECT_FLOAT_EQ(cam->fieldOfView, 85);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 500);

    auto* sun = engine.find("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    EXPECT_EQ(media.lights().size(), 1u);

    auto* icon = engine.find("Icon")->GetComponent<SpriteRenderer>();
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_FLOAT_EQ(icon->sprite->pixelsPerUnit, 128);
    EXPECT_FLOAT_EQ(icon->color.a, 0.5f);
    // Adopting the tree was enough to apply the scene's sky; no separate call sets it.
    EXPECT_EQ(RenderSettings::skybox, assets.find<Material>("materials/sky"));
    EXPECT_EQ(media.renderers().size(), 2u) << "the disabled prop renderer is not drawn";
}

TEST_F(SceneAssetsTest, AMissingAssetIsALoadErrorNamingIt) {
    // Each case pairs one component's JSON with a piece of the expected message. Beside missing
    // names, the cases cover a name held by another kind of asset, a value of the wrong JSON type
    // and unknown enum words. The words are matched by case: "bool" is refused although Bool is in
    // the list.
    struct Case {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"({ "class": "AudioSource", "clip": "sounds/bitee" })", "no audio clip named 'sounds/bitee'"},
        {R"({ "class": "MeshRenderer", "materials": [ "materials/croc", "materials/gold" ] })",
         "MeshRenderer.materials: item 1: no material named 'materials/gold'"},
        {R"({ "class": "MeshFilter", "mesh": "meshes/quad" })", "no mesh named 'meshes/quad'"},
        {R"({ "class": "SpriteRenderer", "sprite": "sprites/none" })", "no sprite named 'sprites/none'"},
        {R"({ "class": "SceneRenderSettings", "skybox": "textures/coin" })",
         "no material named 'textures/coin'"},  // a texture of that name is not a material
        {R"({ "class": "AudioSource", "clip": 3 })", "expected an asset name or null, found an integer"},
        {R"({ "class": "Animation", "wrapMode": "Forever" })",
         "expected one of Default, Once, Loop, PingPong, ClampForever, found 'Forever'"},
        {R"({ "class": "Animator", "parameters": [ { "name": "walk", "type": "bool" } ] })",
         "expected one of Float, Int, Bool, Trigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // A fresh tree for each case, so the emptiness check at the end speaks for this case
        // alone.
        ObjectTree tree;
        // Wraps the component in a scene with the single object Croc, which is why each message
        // must contain the file label followed by the object name.
        auto errs = loadText(std::string(R"({ "objects": [ { "name": "Croc", "components": [ )") +
                                 c.component + " ] } ] }",
                             tree);
        // An assertion that stops the test, because the checks after it index the first error.
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_NE(errs[0].find("test.json: Croc: "), std::string::npos) << errs[0];
        EXPECT_NE(errs[0].find(c.expected), std::string::npos) << errs[0];
        EXPECT_TRUE(tree.objects.empty()) << "nothing of a bad file is kept";
    }
    // An explicit null means no clip and is valid, unlike a name that cannot be found.
    ObjectTree tree;
    EXPECT_TRUE(loadText(R"({ "objects": [ { "name": "Quiet", "components": [
                             { "class": "AudioSource", "clip": null } ] } ] })", tree)
                    .empty());
}

TEST_F(SceneAssetsTest, WithoutALibraryAnAssetNameIsAnErrorToo) {
    ObjectTree tree;
    std::vector<std::string> errs;
    {
        // The newest library is the current one; once it is gone the older one answers again.
        AssetLibrary empty;
        // The fixture's library does hold this mesh, yet the load must fail: names are looked up
        // in the current library alone, with no fallback to an older one.
        errs = loadText(R"({ "objects": [ { "name": "A", "components": [
                            { "class": "MeshFilter", "mesh": "meshes/croc" } ] } ] })", tree);
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_NE(errs[0].find("no mesh named 'meshes/croc'"), std::string::npos);
    }
    // The inner library has been destroyed at the end of its block, so the text that just failed
    // now loads.
    EXPECT_EQ(AssetLibrary::current(), &assets);
    EXPECT_TRUE(loadText(R"({ "objects": [ { "name": "A", "components": [
                             { "class": "MeshFilter", "mesh": "meshes/croc" } ] } ] })", tree)
                    .empty());
}

TEST_F(SceneAssetsTest, AManifestAddsAssetsAndReportsBadEntries) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "sj_media_manifest";
    std::filesystem::create_directories(dir / "textures");
    // Two RGBA pixels side by side, red and then blue, so the pixel at (0, 0) must decode as red.
    const auto png = makePng(2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255});
    // The temporary stream is closed at the end of the statement, so the picture is complete on
    // disk before the manifest is loaded.
    std::ofstream(dir / "textures" / "skin.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(dir / "textures" / "broken.png", std::ios::binary) << "not a picture";
    // Eleven entries, of which five are bad: two textures, one clip, one mesh and one material.
    // The missing away.png causes two of the errors, its own and that of the material which names
    // its texture. File paths are relative to the folder of the manifest.
    std::ofstream(dir / "assets.json") << R"({
      "textures": { "textures/skin": { "file": "textures/skin.png" },
                    "textures/white": { "width": 2, "height": 3, "color": [1, 1, 1] },
                    "textures/broken": { "file": "textures/broken.png" },
                    "textures/away": { "file": "textures/away.png" } },
      "audioClips": { "sounds/bite": { "length": 0.4, "recipe": "bite" },
                      "sounds/nolength": { "recipe": "hum" } },
      "meshes": { "meshes/quad": { "recipe": "quad" }, "meshes/odd": { "recipe": "x", "scale": 2 } },
      "materials": { "materials/skin": { "shader": "Standard", "mainTexture": "textures/skin" },
                     "materials/lost": { "mainTexture": "textures/away" } },
      "sprites": { "sprites/skin": { "texture": "textures/skin", "pivot": [0.5, 0] } } })";

    // A library of its own, so that its size counts only what the manifest added and not the
    // fixture's assets.
    AssetLibrary lib;
    auto errs = lib.loadManifest(dir / "assets.json");
    // Counts the matching errors instead of only looking for one. With five errors in total and
    // five different texts found once each, there is no room for a duplicate or an unexpected
    // message.
    auto has = [&](const std::string& text) {
        return std::count_if(errs.begin(), errs.end(),
                             [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_EQ(errs.size(), 5u);
    EXPECT_EQ(has("textures/broken: 'textures/broken.png' is not a usable PNG or JPEG picture"), 1);
    EXPECT_EQ(has("textures/away: cannot read 'textures/away.png'"), 1);
    EXPECT_EQ(has("sounds/nolength: needs a \"length\""), 1);
    EXPECT_EQ(has("meshes/odd: unknown key 'scale'"), 1);
    EXPECT_EQ(has("materials/lost: no texture named 'textures/away'"), 1);

    auto skin = lib.find<Texture2D>("textures/skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetPixel(0, 0), Color::red());
    EXPECT_EQ(lib.find<Texture2D>("textures/white")->height(), 3);
    EXPECT_FLOAT_EQ(lib.find<AudioClip>("sounds/bite")->length, 0.4f);
    EXPECT_EQ(lib.find<AudioClip>("sounds/bite")->recipe, "bite");
    EXPECT_EQ(lib.find<Mesh>("meshes/quad")->recipe, "quad");
    // The material holds the very texture loaded from the same manifest, not a second decoded
    // copy.
    EXPECT_EQ(lib.find<Material>("materials/skin")->mainTexture, skin);
    auto sprite = lib.find<Sprite>("sprites/skin");
    ASSERT_NE(sprite, nullptr);
    // The manifest gives no rectangle, so it is derived from the 2 x 1 texture.
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 2, 1})) << "the whole picture by default";
    // Eleven entries less five bad ones leaves six: two textures and one each of clip, mesh,
    // material and sprite. A bad entry does not stop the others from being added.
    EXPECT_EQ(lib.size(), 6u);
    // A lookup needs both name and type to match, so a texture's name asked for as a material
    // gives null.
    EXPECT_EQ(lib.find<Material>("textures/skin"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(SceneAssetsTest, APictureFileIsRefusedByItsSizeOrKindBeforeItIsRead) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "sj_media_big_picture";
    std::filesystem::create_directories(dir / "textures");
    // Two gigabytes that take no room on disk: reading it whole would take them in memory.
    { std::ofstream(dir / "textures" / "huge.png"); }
    // The shift is done in uintmax_t because 2 << 30 does not fit a 32-bit int. The result,
    // 2147483648 bytes, is 64 times the limit quoted in the error below.
    std::filesystem::resize_file(dir / "textures" / "huge.png", std::uintmax_t{2} << 30);
    // A folder that bears a picture's name: the path exists, so a check for existence alone would
    // let it through.
    std::filesystem::create_directories(dir / "textures" / "folder.png");
    std::ofstream(dir / "assets.json") << R"({ "textures": {
        "huge": { "file": "textures/huge.png" }, "folder": { "file": "textures/folder.png" } } })";
    AssetLibrary lib;
    const auto start = std::chrono::steady_clock::now();
    auto errs = lib.loadManifest(dir / "assets.json");
    // A generous bound, meant to notice a load that works through the whole file and not to
    // measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_EQ(errs.size(), 2u);
    // The errors come in the order of the manifest; sorted by name, folder would precede huge.
    EXPECT_NE(errs[0].find("huge: cannot read 'textures/huge.png': it is larger than the limit of 33554432 bytes"),
              std::string::npos) << errs[0];
    EXPECT_NE(errs[1].find("folder: cannot read 'textures/folder.png': it is a folder"), std::string::npos)
        << errs[1];
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sj::test
