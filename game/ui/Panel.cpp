/*
 * Shows and hides a panel by fading its CanvasGroup, or by switching the object at once if it has
 * none. Show and Hide start the fade as a separate sequence and wait one frame, so their end does
 * not mean the fade is over.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void Panel::VisitFields(engine::FieldVisitor& v) {
  v("_id", _id);
  v("ReleaseOnDestroy", _releaseOnDestroy);
}

void Panel::StartFade(engine::Task fade) {
  // The running fade is stopped first, or a fade in and a fade out would both write alpha.
  engine::StopSequence(_fadeSequence);
  _fadeSequence = engine::StartSequence(*this, std::move(fade));
}

engine::Task Panel::Show() {
  StartFade(FadeIn());
  co_await engine::NextFrame();
}

engine::Task Panel::Hide() {
  StartFade(FadeOut());
  co_await engine::NextFrame();
}

engine::Task Panel::FadeIn() {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  if (!group) {
    gameObject()->SetActive(true);
    co_await engine::NextFrame();
    co_return;
  }
  // Made transparent before activation, so the panel does not appear at full opacity first.
  group->alpha = 0.0f;
  gameObject()->SetActive(true);
  float t = 0.0f;
  while (t < 1.0f) {
    co_await engine::EndOfFrame();
    t += engine::Time::deltaTime() / FADE_DURATION;
    group->alpha = std::min(t, 1.0f);
  }
  co_await engine::NextFrame();
}

engine::Task Panel::FadeOut() {
  auto* group = GetComponent<engine::ui::CanvasGroup>();
  if (!group) {
    gameObject()->SetActive(false);
    co_await engine::NextFrame();
    co_return;
  }
  group->alpha = 1.0f;
  float t = 1.0f;
  while (t > 0.0f) {
    co_await engine::EndOfFrame();
    t -= engine::Time::deltaTime() / FADE_DURATION;
    group->alpha = std::max(t, 0.0f);
  }
  // Deactivated after alpha has reached 0, so the fade stays visible to its end.
  gameObject()->SetActive(false);
  co_await engine::NextFrame();
}

PLIMSETT_REGISTER_COMPONENT(Panel)

}  // namespace game
