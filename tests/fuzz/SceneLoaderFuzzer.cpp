// Reads the input as a scene file and, when it loads, as a template that two scene
// objects copy: every class, field codec, reference and template path of the loader.
// Whatever the input, the loader returns errors or objects; it never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "creature/CreatureClasses.h"
#include "effects/DemoSteer.h"
#include "effects/EffectsClasses.h"
#include "front_end/FrontEndClasses.h"
#include "level_play/LevelPlayClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/input/InputClasses.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaClasses.h"
#include "platform/nav/NavClasses.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/ui/UiClasses.h"
#include "showcase/ShowcaseClasses.h"

namespace {

struct Setup {
    Setup() {
        sj::registerUiClasses();
        sj::registerMediaClasses();
        sj::registerNavClasses();
        sj::registerPhysicsClasses();
        sj::registerInputClasses();
        sj::registerPackagesClasses();
        sj::registerFrontEndClasses();
        sj::registerLevelPlayClasses();
        sj::registerCreatureClasses();
        sj::registerEffectsClasses();
        sj::registerDemoClasses();
        sj::registerShowcaseClasses();
        assets.loadManifest(std::string(SJ_SOURCE_DIR) + "/content/assets.json");
    }
    sj::AssetLibrary assets;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    sj::Engine engine;
    // Templates named by the input come from the game's own folder.
    engine.templates().setDirectory(std::string(SJ_SOURCE_DIR) + "/content/templates");
    sj::SceneFileLoader loader(engine);
    sj::ObjectTree tree;
    if (!loader.loadText(text, "fuzz.json", tree).empty() || tree.roots.size() != 1) return 0;
    engine.templates().add("Fuzzed", std::move(tree));
    sj::ObjectTree copies;
    loader.loadText(R"({"objects": [{"template": "Fuzzed"}, {"template": "Fuzzed", "name": "Twin",
        "position": [1, 2, 3]}]})", "copies.json", copies);
    return 0;
}
