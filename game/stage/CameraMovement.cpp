/*
 * Follows the player at the distance held when it was assigned, clearing the boss shift first and
 * stopping once the player is gone.
 */
#include "game/stage/CameraMovement.h"

#include "engine/core/Transform.h"

void CameraMovement::SetPlayer(engine::Transform* player) {
    SetNormalCamera();
    if (player != nullptr) _cameraOffset = transform().position() - player->position();
    _player = player;
}

void CameraMovement::FixedUpdate() {
    if (engine::Transform* player = _player.get()) transform().SetPosition(player->position() + _cameraOffset + _bossOffset);
}
