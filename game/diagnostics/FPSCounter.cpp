/*
 * Averages the frame rate over a sliding window of real frame times and writes it into a text
 * template every few updates.
 */
#include "game/diagnostics/FPSCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace game {

void FPSCounter::VisitFields(engine::FieldVisitor& v) {
  v("framesBufferShort", framesBufferShort);
  v("updateEvery", updateEvery);
  v("counter", counter);
  v("formattedString", formattedString);
}

std::string FPSCounter::FormatRate(float framesPerSecond) {
  const long rounded = std::lround(framesPerSecond);
  // A rate that rounds to zero gives no digits: 0.4 yields an empty string, 59.6 yields "60".
  return rounded == 0 ? std::string() : std::to_string(rounded);
}

void FPSCounter::Update() {
  // Added before trimming, so the window holds at least this frame even when the configured size
  // is zero or negative.
  framesShort.push_back(engine::Time::unscaledDeltaTime());
  while (static_cast<int>(framesShort.size()) > std::max(1, framesBufferShort)) framesShort.pop_front();
  // With updateEvery at 3 the text changes on every third update; at 1 or below, on each one.
  if (--_updatesLeft > 0) return;
  _updatesLeft = updateEvery;
  float sum = 0.0f;
  for (float dt : framesShort) sum += dt;
  // A paused program has frames of no length: it shows no rate rather than an infinite one.
  const float rate = sum > 0.0f ? static_cast<float>(framesShort.size()) / sum : 0.0f;
  std::string text = formattedString;
  // The 7 is the length of "{value}". Only the first occurrence is replaced, and a template
  // without it is shown unchanged.
  if (const auto at = text.find("{value}"); at != std::string::npos) text.replace(at, 7, FormatRate(rate));
  if (engine::ui::Text* label = counter.get()) label->SetText(text);
}

PLIMSETT_REGISTER_COMPONENT(FPSCounter)

}  // namespace game
