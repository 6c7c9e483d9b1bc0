/*
 * Runs one fade at a time on the hand's material: Show() and Hide() stop the sequence in progress
 * before starting their own, and Fade() steps the alpha once per frame through SetAlpha().
 */
#include "game/ui/ShowHideHand.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace game {

void ShowHideHand::VisitFields(engine::FieldVisitor& v) { v("rend", _rend); }

void ShowHideHand::Start() { SetAlpha(0.0f); }

void ShowHideHand::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) Show();
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) Hide();
}

void ShowHideHand::Show() {
  engine::StopSequence(_fade);
  _fade = engine::StartSequence(*this, Fade(1.0f));
}

void ShowHideHand::Hide() {
  engine::StopSequence(_fade);
  _fade = engine::StartSequence(*this, Fade(-1.0f));
}

void ShowHideHand::SetAlpha(float alpha) {
  _alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (_rend)
    if (engine::Material* material = _rend->material()) material->SetFloat("_Alpha", _alpha);
}

engine::Task ShowHideHand::Fade(float direction) {
  // Starts from the far end, as the hint always fades all the way.
  float t = direction > 0 ? 0.0f : 1.0f;
  SetAlpha(t);
  while (direction > 0 ? t < 1.0f : t > 0.0f) {
    co_await engine::NextFrame();
    // With a duration of 0.3 s, a frame of 0.03 s moves t by 0.1. The last step may pass 0 or 1,
    // and the clamp in SetAlpha() brings the alpha back to the exact end.
    t += direction * engine::Time::deltaTime() / FADE_DURATION;
    SetAlpha(t);
  }
}

PLIMSETT_REGISTER_COMPONENT(ShowHideHand)

}  // namespace game
