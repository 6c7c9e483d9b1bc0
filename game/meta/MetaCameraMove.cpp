/*
 * Stores the avatar's offset in Awake and, in LateUpdate, moves the camera part of the way towards
 * the position that restores it; without an avatar the camera stays put.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaCameraMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/meta/MetaPlayer.h"

namespace game {

void MetaCameraMove::VisitFields(engine::FieldVisitor& v) { v("moveSpeed", _moveSpeed); }

void MetaCameraMove::Awake() {
  if (auto* player = engine::FindObjectOfType<MetaPlayer>(true)) {
    _player = player->transform();
    _offset = player->transform()->position() - transform()->position();
  }
}

void MetaCameraMove::LateUpdate() {
  engine::Transform* player = _player.get();
  if (!player) return;
  // A frame of 0.02 s at speed 5 closes a tenth of the gap; the upper limit keeps a long frame
  // from overshooting.
  const float f = std::clamp(engine::Time::deltaTime() * _moveSpeed, 0.0f, 1.0f);
  const engine::Vec3 from = transform()->position();
  transform()->SetPosition(from + (player->position() - _offset - from) * f);
}

PLIMSETT_REGISTER_COMPONENT(MetaCameraMove)

}  // namespace game
