#include "platform/packages/Minimap.h"

#include "platform/core/GameObject.h"

namespace sj {

void Minimap::Describe(ClassBuilder<Minimap>& c) {
    c.field("player", &Minimap::player)
        .field("height", &Minimap::height)
        .field("display", &Minimap::display)
        .field("viewSize", &Minimap::viewSize);
}

void Minimap::SetPlayer(Transform* newPlayer) {
    player = newPlayer;
    LateUpdate();  // no frame with the map over the old player
}

void Minimap::LateUpdate() {
    if (!player) return;
    transform().setPosition(player->position() + Vector3::up() * height);
}

}  // namespace sj
