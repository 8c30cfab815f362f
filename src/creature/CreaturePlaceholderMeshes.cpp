/*
 * Adds a mesh without geometry for each listed name that the library does not hold yet.
 */
#include "creature/CreaturePlaceholderMeshes.h"

#include <memory>

#include "platform/media/AssetLibrary.h"
#include "platform/media/Mesh.h"

namespace sj {

const std::vector<std::string>& CreaturePlaceholderMeshes::names() {
    static const std::vector<std::string> list = {"meshes/crocodile", "meshes/human", "meshes/deer", "meshes/blood", "meshes/splash"};
    return list;
}

int CreaturePlaceholderMeshes::addMissing(AssetLibrary& library) {
    int added = 0;
    // Goes through the same list that names() hands out, so what is reported and what is added
    // cannot drift apart.
    for (const std::string& name : names()) {
        if (library.find<Mesh>(name)) continue;
        auto mesh = std::make_shared<Mesh>(name);
        mesh->recipe = name;
        library.add(mesh);
        ++added;
    }
    return added;
}

}  // namespace sj
