#pragma once
// The look of the current scene as a whole: its sky material. A scene file sets it with a
// SceneRenderSettings component; scripts change it at run time (another sky); it is
// cleared when the scene is unloaded.
#include <memory>

#include "platform/media/Material.h"

namespace sj {

struct RenderSettings {
    static inline std::shared_ptr<Material> skybox;
};

}  // namespace sj
