/*
 * Copies the target's position to this object in every Update, and stays put while Target is
 * empty.
 */
#include "effects/MoveCameraToCharacter.h"

#include "platform/core/GameObject.h"

namespace sj {

void MoveCameraToCharacter::Describe(ClassBuilder<MoveCameraToCharacter>& c) {
    c.field("Target", &MoveCameraToCharacter::Target);
}

void MoveCameraToCharacter::Update() {
    if (!Target) return;
    transform().setPosition(Target->transform().position());
}

}  // namespace sj
