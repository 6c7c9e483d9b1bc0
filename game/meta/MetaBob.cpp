/*
 * Runs an endless bob, and a turn if _spin is not zero, from OnEnable until OnDisable kills both;
 * each enable restarts from the rest position stored in Awake.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaBob.h"

#include "engine/core/GameObject.h"

namespace game {

void MetaBob::VisitFields(engine::FieldVisitor& v) {
  v("height", _height);
  v("period", _period);
  v("spin", _spin);
}

void MetaBob::Awake() { _rest = transform()->localPosition(); }

void MetaBob::OnEnable() {
  transform()->SetLocalPosition(_rest);
  // Yoyo plays the way back as its own loop, so each leg takes half the period: 0.4 s of 0.8.
  _bob = engine::DOLocalMoveY(*transform(), _rest.y + _height, _period * 0.5f)
             .SetEase(engine::Ease::InOutSine)
             .SetLoops(-1, engine::LoopType::Yoyo);
  if (_spin != 0.0f)
    _turn = engine::DORotateRelative(*transform(), {0, _spin, 0}, 1.0f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
}

void MetaBob::OnDisable() {
  _bob.Kill();
  _turn.Kill();
}

PLIMSETT_REGISTER_COMPONENT(MetaBob)

}  // namespace game
