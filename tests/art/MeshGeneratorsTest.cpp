// The generated meshes, rigs and skins: valid for drawing, wound the engine's way, posed
// by the clips that play, and blended through a cross-fade.
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "art/MeshCatalogue.h"
#include "art/MeshCrocodile.h"
#include "art/MeshRig.h"
#include "art/MeshTextures.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/Animation.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/Material.h"
#include "platform/media/MediaWorld.h"
#include "platform/media/Mesh.h"
#include "platform/media/Texture2D.h"

namespace sj {
namespace {

// Recipes named here skip the winding check below; a new particle recipe has to be added by hand
// to be skipped too.
bool isParticles(std::string_view recipe) {
    return recipe == "blood" || recipe == "splash" || recipe == "bubbles" || recipe == "sparkle";
}

TEST(MeshGenerators, EveryMeshIsDrawableAndFacesOutwards) {
    // Without a lower bound, an empty recipe list would let the loop pass without checking
    // anything.
    ASSERT_GE(meshRecipes().size(), 20u);
    for (std::string_view recipe : meshRecipes()) {
        SCOPED_TRACE(std::string(recipe));
        Mesh mesh("m");
        ASSERT_TRUE(buildMesh(mesh, recipe));
        EXPECT_EQ(mesh.recipe, recipe);
        ASSERT_FALSE(mesh.vertices.empty());
        // These must be assertions that stop the test: the winding loop reads indices in threes
        // and uses them to look up vertices and normals unchecked.
        ASSERT_EQ(mesh.triangles.size() % 3, 0u);
        ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
        ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
        for (int i : mesh.triangles) ASSERT_TRUE(i >= 0 && static_cast<size_t>(i) < mesh.vertices.size()) << i;
        for (const Vector3& n : mesh.normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
        if (isParticles(recipe)) continue;  // their quads open up in the shader
        // Clockwise seen from the front: each triangle's edge cross product points the way
        // its vertex normals do (or the triangle is culled from the side it is seen from).
        int wrong = 0;
        for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const auto a = static_cast<size_t>(mesh.triangles[t]), b = static_cast<size_t>(mesh.triangles[t + 1]),
                       c = static_cast<size_t>(mesh.triangles[t + 2]);
            const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
            // For a = (0,0,0), b = (0,1,0), c = (1,0,0) the cross product is (0,0,-1), so the
            // normals must lean towards -z. The summed normals stand for the whole face, which
            // lets smooth-shaded corners differ a little. A triangle without area gives 0 and is
            // not counted as wrong.
            if (Vector3::Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MeshGenerators, BodiesStayWithinTheirTriangleBudget) {
    // A view holds a crocodile, a few people and animals and the scenery; bodies must stay
    // small for a software renderer to keep up.
    const struct {
        const char* recipe;
        size_t maxTriangles;
    } budgets[] = {{"crocodile", 3000}, {"human", 1200}, {"bigcat", 2500}, {"deer", 2500}, {"palm", 800},
                   {"rock", 300},      {"beach", 8000}, {"water", 5000}};
    for (const auto& b : budgets) {
        Mesh mesh("m");
        ASSERT_TRUE(buildMesh(mesh, b.recipe));
        // The index list holds three entries per triangle, so a budget of 3000 allows 9000
        // indices.
        EXPECT_LE(mesh.triangles.size() / 3, b.maxTriangles) << b.recipe;
    }
}

TEST(MeshRigs, EveryBodyHasAConsistentRig) {
    for (const char* recipe : {"crocodile", "human", "bigcat", "deer"}) {
        SCOPED_TRACE(recipe);
        Mesh mesh("m");
        ASSERT_TRUE(buildMesh(mesh, recipe));
        auto rig = findRig(recipe);
        ASSERT_TRUE(rig);
        // Each vertex owns four consecutive entries, so 100 vertices need 400. The first two of
        // each four are part numbers and are range-checked below.
        ASSERT_EQ(rig->vertexParts.size(), mesh.vertices.size() * 4);
        // Parents come before their children, so one forward pass can build every part on a
        // finished parent. Part 0 can only satisfy this with a negative parent, meaning none.
        for (size_t i = 0; i < rig->parts.size(); ++i) EXPECT_LT(rig->parts[i].parent, static_cast<int>(i));
        std::set<int> used;
        for (size_t v = 0; v < rig->vertexParts.size(); v += 4) {
            ASSERT_LT(rig->vertexParts[v], rig->parts.size());
            ASSERT_LT(rig->vertexParts[v + 1], rig->parts.size());
            // Only the first part number of each vertex is collected, so a part that appears
            // solely as a second number fails the count below.
            used.insert(rig->vertexParts[v]);
        }
        EXPECT_EQ(used.size(), rig->parts.size()) << "every part moves some of the body";
    }
}

TEST(MeshRigs, ClipNamesPickTheirActions) {
    // Case and surrounding words must not matter: "biteHigh" and "Attack Paw" both attack. "Death"
    // contains the letters "eat", so a search for words inside the name has to let death win over
    // eating. A name that fits nothing falls back to Idle.
    const struct {
        const char* clip;
        RigAction action;
    } cases[] = {{"idleStand", RigAction::Idle}, {"Idle", RigAction::Idle},     {"walk", RigAction::Walk},
                 {"Walk", RigAction::Walk},      {"run", RigAction::Run},       {"Run", RigAction::Run},
                 {"swim", RigAction::Swim},      {"biteHigh", RigAction::Attack}, {"Attack Paw", RigAction::Attack},
                 {"Crocodile_Eat", RigAction::Eat}, {"Eating", RigAction::Eat}, {"Kick", RigAction::Kick},
                 {"Up", RigAction::Up},          {"Death", RigAction::Death},   {"dead", RigAction::Death},
                 {"whatever", RigAction::Idle}};
    for (const auto& c : cases) EXPECT_EQ(rigActionForClip(c.clip), c.action) << c.clip;
}

// Where the front-left foot of the crocodile is in a pose.
Vector3 footFL(const Mesh& mesh, const std::vector<ClipWeight>& clips, const std::vector<float>& lengths) {
    // poseRiggedMesh() points this at the part table; only the matrices are needed here.
    const std::vector<std::uint8_t>* parts = nullptr;
    std::vector<std::array<float, 16>> m;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(poseRiggedMesh(mesh, clips, lengths, parts, m));
    EXPECT_EQ(m.size(), static_cast<size_t>(croc::PartCount));
    const Vector3 foot{-0.6f, 0.05f, 0.66f};
    // The size test keeps a failed pose from reading past the end; the caller then gets the zero
    // vector on top of the failures already recorded.
    return m.size() > croc::LegFL ? MeshRig::apply(m[croc::LegFL], foot) : Vector3{};
}

TEST(MeshRigs, ClipsMoveTheirPartsAndJawsOpenToBite) {
    Mesh mesh("croc");
    buildCrocodile(mesh);
    auto rig = findRig("crocodile");
    ASSERT_TRUE(rig);
    // With no clips the rig stays in its rest pose, so the foot must come out where it went in.
    const Vector3 rest = footFL(mesh, {}, {});
    EXPECT_NEAR(rest.x, -0.6f, 1e-4f);
    EXPECT_NEAR(rest.z, 0.66f, 1e-4f);
    // A quarter into the walk the front-left leg has swung forward.
    const Vector3 stride = footFL(mesh, {{"walk", 0.25f, 1}}, {1.0f});
    EXPECT_GT(stride.z, rest.z + 0.05f);
    // Half way into the bite the jaw tip has dropped well below the closed one.
    const Vector3 jawTip{0, 0.34f, 1.98f};
    auto jawAt = [&](const std::vector<ClipWeight>& clips) {
        auto m = rig->matrices(clips, {0.8f});
        return MeshRig::apply(m[croc::Jaw], jawTip);
    };
    const Vector3 closed = jawAt({});
    // 0.34 s into a 0.8 s clip is 0.425 of the way through the bite.
    const Vector3 open = jawAt({{"biteHigh", 0.34f, 1}});
    // The skull is posed at the same moment because the head may move during the bite too; the
    // gape is the distance between the two. At rest the tips are only 0.42 - 0.34 = 0.08 apart, so
    // passing 0.4 needs a jaw that really opens.
    const Vector3 skullTip = MeshRig::apply(rig->matrices({{"biteHigh", 0.34f, 1}}, {0.8f})[croc::Head], {0, 0.42f, 1.98f});
    EXPECT_GT(skullTip.y - open.y, 0.4f) << "the mouth gapes";
    EXPECT_NEAR(closed.y, 0.34f, 1e-4f);
}

TEST(MeshRigs, ACrossFadeShowsAsABlendOfBothPoses) {
    // Through the engine: the crocodile's Animation cross-fades from standing to walking
    // over 0.3 s; half way its foot stands between the two poses, after the fade it walks.
    Mesh mesh("croc");
    buildCrocodile(mesh);
    Engine engine;
    MediaWorld media(engine);
    GameObject* croc = engine.createObject("Croc");
    auto* anim = croc->AddComponent<Animation>();
    anim->AddClip("idleStand", 3.0f, WrapMode::Loop);
    anim->AddClip("walk", 1.0f, WrapMode::Loop);
    anim->Play("idleStand");
    engine.frame(0.5);
    ASSERT_TRUE(anim->CrossFade("walk", 0.3f));
    // Three frames of 0.05 s make 0.15 s, half of the 0.3 s fade, so both weights should be near
    // 0.5.
    for (int i = 0; i < 3; ++i) engine.frame(0.05);
    // Looks up lengths in the order of the clips, since the pose code pairs the two lists by
    // position.
    auto lengthsOf = [&](const std::vector<ClipWeight>& clips) {
        std::vector<float> l;
        for (const auto& c : clips) l.push_back(anim->state(c.clip)->length);
        return l;
    };
    const auto mid = anim->clipWeights();
    ASSERT_EQ(mid.size(), 2u);
    for (const auto& c : mid) EXPECT_NEAR(c.weight, 0.5f, 0.02f) << c.clip;
    const Vector3 blended = footFL(mesh, mid, lengthsOf(mid));
    std::vector<ClipWeight> idleOnly, walkOnly;
    // Splits the blend into its two clips, each at the same time but with full weight, so that the
    // pure poses belong to the very moment of the blend.
    for (const auto& c : mid) (c.clip == "walk" ? walkOnly : idleOnly).push_back({c.clip, c.time, 1});
    const Vector3 idle = footFL(mesh, idleOnly, lengthsOf(idleOnly));
    const Vector3 walk = footFL(mesh, walkOnly, lengthsOf(walkOnly));
    const float apart = Vector3::Distance(idle, walk);
    ASSERT_GT(apart, 0.03f) << "the two poses must differ for the blend to show";
    // With the poses 0.1 apart, the blended foot must lie within 0.08 of both and more than 0.02
    // from idle, so it cannot simply sit on either pose. The range is wide because blended
    // rotations need not put the foot exactly in the middle.
    EXPECT_LT(Vector3::Distance(blended, idle), apart * 0.8f);
    EXPECT_LT(Vector3::Distance(blended, walk), apart * 0.8f);
    EXPECT_GT(Vector3::Distance(blended, idle), apart * 0.2f);
    // Brings the total to 0.35 s, past the end of the fade with a frame to spare; the faded-out
    // clip must then be gone from the list, not kept at zero weight.
    for (int i = 0; i < 4; ++i) engine.frame(0.05);
    const auto after = anim->clipWeights();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].clip, "walk");
}

TEST(MeshRigs, OnlyRiggedMeshesArePosed) {
    const std::vector<std::uint8_t>* parts = nullptr;
    std::vector<std::array<float, 16>> m;
    Mesh rock("rock");
    ASSERT_TRUE(buildMesh(rock, "rock"));
    // A valid mesh whose recipe has no rig is refused through the return value.
    EXPECT_FALSE(poseRiggedMesh(rock, {}, {}, parts, m));
    // A mesh that claims the crocodile's recipe but holds other vertices is left unposed
    // rather than read out of range.
    Mesh fake("fake");
    fake.recipe = "crocodile";
    fake.vertices.assign(5, Vector3::zero());
    EXPECT_FALSE(poseRiggedMesh(fake, {}, {}, parts, m));
}

// The share of pixels that differ between two pictures of the same size.
double differing(const Texture2D& a, const Texture2D& b) {
    size_t n = 0;
    // Pixels are four bytes each and the fourth is ignored. The three colour differences are
    // summed: 10 + 10 + 10 = 30 still counts as equal, 11 + 10 + 10 = 31 does not. The second
    // picture is read at the first one's indices, hence the need for equal sizes.
    for (size_t i = 0; i < a.pixels().size(); i += 4)
        if (std::abs(a.pixels()[i] - b.pixels()[i]) + std::abs(a.pixels()[i + 1] - b.pixels()[i + 1]) +
                std::abs(a.pixels()[i + 2] - b.pixels()[i + 2]) > 30)
            ++n;
    return static_cast<double>(n) / static_cast<double>(a.pixels().size() / 4);
}

TEST(MeshTextures, EveryRecipePaintsAPictureAndAnimalsHaveSeveralSkins) {
    for (std::string_view recipe : textureRecipes()) {
        Texture2D t("t");
        ASSERT_TRUE(paintTexture(t, recipe)) << recipe;
        ASSERT_GT(t.width(), 0);
        // A plain white picture has too few colours for the variety check, so it only has to paint
        // and have a width.
        if (recipe == "white") continue;
        std::set<std::uint32_t> colours;
        for (size_t i = 0; i < t.pixels().size(); i += 4)
            colours.insert(static_cast<std::uint32_t>(t.pixels()[i]) << 16 | t.pixels()[i + 1] << 8 | t.pixels()[i + 2]);
        EXPECT_GT(colours.size(), 50u) << recipe << " is too plain";
    }
    Texture2D none("none");
    EXPECT_FALSE(paintTexture(none, "no such recipe"));
    const std::vector<std::vector<const char*>> skins = {
        {"croc_green", "croc_brown", "croc_albino"}, {"tiger", "lion"}, {"deer_spotted", "deer_plain"}};
    // Each skin is compared with the first of its animal only; brown and albino, for instance, are
    // not compared with each other.
    for (const auto& animal : skins)
        for (size_t i = 1; i < animal.size(); ++i) {
            Texture2D a("a"), b("b");
            paintTexture(a, animal[0]);
            paintTexture(b, animal[i]);
            ASSERT_EQ(a.width(), b.width());
            EXPECT_GT(differing(a, b), 0.3) << animal[0] << " and " << animal[i] << " look alike";
        }
}

TEST(MeshCatalogue, RegistersNamedAssetsThatScenesCanUse) {
    AssetLibrary lib;
    registerArtAssets(lib);
    for (const char* name : {"meshes/crocodile", "meshes/human", "meshes/water", "meshes/palm", "meshes/blood"})
        EXPECT_TRUE(lib.find<Mesh>(name)) << name;
    auto croc = lib.find<Material>("materials/crocodile");
    ASSERT_TRUE(croc);
    // The material must refer to the library's own texture, not to another one painted alike.
    EXPECT_EQ(croc->mainTexture, lib.find<Texture2D>("textures/croc_green"));
    EXPECT_EQ(lib.find<Material>("materials/water")->shader, "Water");
    EXPECT_TRUE(lib.find<Material>("materials/sky_sunset")->mainTexture);
    for (const auto& m : lib.all<Material>()) {
        // Particle and procedural sky materials may go without a texture; they are recognised by a
        // part of their shader name.
        if (m->shader.find("Particles") == std::string::npos && m->shader.find("Skybox/Procedural") == std::string::npos) {
            EXPECT_TRUE(m->mainTexture) << m->name;
        }
    }
}

TEST(MeshCatalogue, FillsAssetsListedByRecipe) {
    // Covers the cases fillRecipeAssets() meets: a mesh with a known recipe, a texture that
    // already has a size, a mesh with an unknown recipe and a mesh with none.
    AssetLibrary lib;
    auto mesh = std::make_shared<Mesh>("meshes/listed");
    mesh->recipe = "boat";
    lib.add(mesh);
    auto tex = std::make_shared<Texture2D>(16, 16, "textures/listed");
    tex->recipe = "sand";
    lib.add(tex);
    auto unknown = std::make_shared<Mesh>("meshes/odd");
    unknown->recipe = "no such thing";
    lib.add(unknown);
    auto bare = std::make_shared<Mesh>("meshes/bare");
    lib.add(bare);
    const std::vector<std::string> problems = fillRecipeAssets(lib);
    EXPECT_FALSE(mesh->vertices.empty());
    EXPECT_GT(tex->GetPixel(3, 3).r, 0.5f);
    EXPECT_EQ(tex->width(), 16) << "painted at its own size";
    // The test's own pointer keeps this mesh alive, so it can still be inspected after the library
    // has dropped it.
    EXPECT_TRUE(unknown->vertices.empty());
    // Meshes that stay empty leave the library, so nothing can name an invisible mesh.
    EXPECT_EQ(lib.find<Mesh>("meshes/odd"), nullptr);
    EXPECT_EQ(lib.find<Mesh>("meshes/bare"), nullptr);
    EXPECT_NE(lib.find<Mesh>("meshes/listed"), nullptr);
    // The whole list is compared, so wording and order both count: "bare" was added last but is
    // reported first.
    EXPECT_EQ(problems, (std::vector<std::string>{"mesh 'meshes/bare': needs a recipe",
                                                  "mesh 'meshes/odd': no mesh recipe 'no such thing' in the art catalogue"}));
}

}  // namespace
}  // namespace sj

namespace sj {
namespace {

// The shipped manifest names its props by recipe; every one of them has a shape now, and
// a name whose recipe the catalogue lacks is refused where a scene uses it.
TEST(MeshCatalogue, ShippedPropsHaveShapesAndAnUnknownRecipeIsRefusedAtLoad) {
    // The scene text further down names MeshFilter by its class name, so the media classes are
    // registered first.
    registerMediaClasses();
    AssetLibrary lib;
    registerArtAssets(lib);
    EXPECT_TRUE(lib.loadManifest(std::string(SJ_SOURCE_DIR) + "/content/assets.json").empty());
    // Loading a manifest does not object to an unknown recipe; that only comes to light when
    // fillRecipeAssets() tries to build the mesh.
    EXPECT_TRUE(lib.loadManifestText(R"({"meshes": {"deckchair": {"recipe": "deckchair"}}})", "extra.json", ".")
                    .empty());
    const std::vector<std::string> problems = fillRecipeAssets(lib);
    // An exact match also shows that every other recipe in the library, including those from the
    // shipped manifest, could be filled.
    EXPECT_EQ(problems, (std::vector<std::string>{"mesh 'deckchair': no mesh recipe 'deckchair' in the art catalogue"}));
    for (const char* prop : {"towel", "umbrella", "finish_flag", "confetti"}) {
        auto mesh = lib.find<Mesh>(prop);
        ASSERT_NE(mesh, nullptr) << prop;
        // This counts indices, so more than 6 means more than two triangles: a single flat quad is
        // not enough.
        EXPECT_GT(mesh->triangles.size(), 6u) << prop;
    }

    Engine engine;
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [{"name": "Beach", "children": [
        {"name": "Chair", "components": [{"class": "MeshFilter", "mesh": "deckchair"}]}]}]})",
                                                   "Level.json", tree);
    // Stops here if there is no error, since the next check reads the first one.
    ASSERT_EQ(errors.size(), 1u);
    // The message leads from file to object path, component, field and cause, so a bad reference
    // can be found in the scene.
    EXPECT_NE(errors[0].find("Level.json: Beach/Chair: MeshFilter.mesh: no mesh named 'deckchair'"), std::string::npos)
        << errors[0];
}

}  // namespace
}  // namespace sj
