#pragma once
// Scene data for RenderSettings: when the object is created, its sky becomes the scene's.
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/media/Material.h"
#include "platform/media/RenderSettings.h"

namespace sj {

class SceneRenderSettings : public Component {
public:
    static void Describe(ClassBuilder<SceneRenderSettings>& c) {
        c.field("skybox", &SceneRenderSettings::skybox);
    }

    std::shared_ptr<Material> skybox;

    void Awake() override { RenderSettings::skybox = skybox; }
};

}  // namespace sj
