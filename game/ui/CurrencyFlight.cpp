/*
 * Plays a burst of pictures from this object's origin whenever it is enabled. Launch tops up a
 * pool of child images, then gives each living one a sequence: out to its place on a ring, a wait
 * that grows with its index, and a flight to the target, where a callback hides it and scales the
 * target. The pool is kept between showings, so OnDisable stops the tweens and hides the pictures
 * for Launch to reuse.
 */
#include "game/ui/CurrencyFlight.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace game {

namespace {
constexpr float LAND_POP = 1.25f;  // the target's scale as a picture lands
constexpr float POP_SECONDS = 0.08f;
constexpr float TWO_PI = 6.2831853f;
}  // namespace

void CurrencyFlight::VisitFields(engine::FieldVisitor& v) {
  v("sprite", _sprite);
  v("target", _target);
  v("count", _count);
  v("size", _size);
  v("burst", _burst);
  v("burstSeconds", _burstSeconds);
  v("flightSeconds", _flightSeconds);
  v("stagger", _stagger);
}

void CurrencyFlight::OnEnable() { Launch(); }

void CurrencyFlight::OnDisable() {
  for (auto& p : _pictures)
    if (engine::ui::Image* image = p.get()) {
      engine::DOKill(image->transform());
      image->gameObject()->SetActive(false);
    }
  _inFlight = 0;
}

void CurrencyFlight::Launch() {
  // Creates the missing pictures alone: the first showing makes _count of them, later ones none
  // unless _count has grown.
  while (static_cast<int>(_pictures.size()) < _count) {
    auto* go = engine::GameObject::Create("Flying", transform());
    auto* rt = go->ReplaceTransform<engine::ui::RectTransform>();
    rt->SetSizeDelta({_size, _size});
    auto* image = go->AddComponent<engine::ui::Image>();
    image->SetSprite(_sprite.shared());
    image->raycastTarget = false;
    _pictures.emplace_back(image);
  }
  engine::ui::RectTransform* target = _target.get();
  _inFlight = 0;
  for (int i = 0; i < static_cast<int>(_pictures.size()); ++i) {
    engine::ui::Image* image = _pictures[static_cast<size_t>(i)].get();
    if (!image) continue;
    engine::Transform* t = image->transform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    image->gameObject()->SetActive(true);
    // An even ring around the start, so every showing looks the same.
    const float angle = TWO_PI * static_cast<float>(i) / static_cast<float>(std::max(1, _count)) + 0.4f;
    // With 8 pictures, neighbours sit 45 degrees apart, 150 units from the start.
    const engine::Vec3 burst(std::cos(angle) * _burst, std::sin(angle) * _burst, 0.0f);
    engine::Sequence flight = engine::Sequence::Create();
    flight.Append(engine::DOLocalMove(t, burst, _burstSeconds).SetEase(engine::Ease::OutCubic));
    // With the defaults the last picture waits 0.49 s after its 0.3 s burst and lands at about
    // 1.39 s.
    flight.AppendInterval(_stagger * static_cast<float>(i));
    if (target) {
      // Read once at launch, in world space, so a target that moves later is not followed.
      const engine::Vec3 land = target->position();
      flight.Append(engine::DOMove(t, land, _flightSeconds).SetEase(engine::Ease::InCubic));
      flight.Join(engine::DOScale(t, 0.6f, _flightSeconds));
    }
    // Holds references rather than bare pointers, since the picture or the target may be destroyed
    // during the flight.
    flight.AppendCallback([this, image = engine::Ref<engine::ui::Image>(image), target = _target] {
      if (engine::ui::Image* img = image.get()) img->gameObject()->SetActive(false);
      --_inFlight;
      if (engine::ui::RectTransform* rt = target.get()) {
        rt->SetLocalScale({1, 1, 1});
        engine::DOScale(rt, LAND_POP, POP_SECONDS).SetLoops(1, engine::LoopType::Yoyo);
      }
    });
    ++_inFlight;
  }
}

PLIMSETT_REGISTER_COMPONENT(CurrencyFlight)

}  // namespace game
