/*
 * Throws a fan of coin images and lets them drop and fade. The first Play creates the coins and
 * later ones reuse them, stopping the old tweens and resetting each coin first. Whether a burst is
 * playing is judged by the clock, not by the tweens.
 */
#include "game/ui/CoinBurst.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

void CoinBurst::VisitFields(engine::FieldVisitor& v) {
  v("coinSprite", coinSprite);
  v("count", count);
  v("spread", spread);
  v("coinSize", coinSize);
}

bool CoinBurst::IsPlaying() const { return engine::Time::time() < _endsAt; }

void CoinBurst::Play() {
  // Count, size and sprite are read only while there are no coins yet, so later changes to them do
  // not reach existing ones.
  if (_coins.empty()) {
    for (int i = 0; i < count; ++i) {
      auto* go = engine::GameObject::Create("Coin" + std::to_string(i), transform());
      auto* rect = go->ReplaceTransform<engine::ui::RectTransform>();
      rect->SetSizeDelta({coinSize, coinSize});
      auto* image = go->AddComponent<engine::ui::Image>();
      image->SetSprite(coinSprite);
      image->raycastTarget = false;
      _coins.emplace_back(image);
    }
  }
  _endsAt = engine::Time::time() + DURATION;
  for (size_t i = 0; i < _coins.size(); ++i) {
    engine::ui::Image* coin = _coins[i].get();
    if (!coin) continue;
    auto* rect = coin->gameObject()->GetComponent<engine::ui::RectTransform>();
    // The movement runs on the rect and the fade on the image, so both are stopped.
    engine::DOKill(rect);
    engine::DOKill(coin);
    // Fanned out upwards, each a little different.
    const float angle = 3.14159f * (0.15f + 0.7f * (static_cast<float>(i) + 0.5f) / static_cast<float>(_coins.size()));
    // A fixed pattern rather than random draws: effects must not move the game's random stream.
    const float reach = spread * (0.7f + 0.1f * static_cast<float>((i * 7) % 4));
    // Ten coins span about 33 to 147 degrees, and their reach cycles through 0.7, 1.0, 0.9 and 0.8
    // of the spread.
    const engine::Vec2 top(std::cos(angle) * reach, std::sin(angle) * reach);
    rect->SetAnchoredPosition({0, 0});
    // The last fade left the coin transparent; white makes it visible again.
    coin->SetColor(engine::Color::White());
    // Rise and fall take 45 and 55 percent of the duration, and the fade fills its second half, so
    // movement and fade end together.
    engine::Sequence::Create()
        .Append(engine::ui::DOAnchorPos(rect, top, DURATION * 0.45f).SetEase(engine::Ease::OutQuad))
        .Append(engine::ui::DOAnchorPos(rect, top + engine::Vec2(0, -spread * 0.5f), DURATION * 0.55f).SetEase(engine::Ease::InQuad))
        .Insert(DURATION * 0.5f, engine::ui::DOFade(coin, 0.0f, DURATION * 0.5f));
  }
}

PLIMSETT_REGISTER_COMPONENT(CoinBurst)

}  // namespace game
