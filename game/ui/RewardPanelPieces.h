#pragma once
// Small pieces shared by the reward panels (the win panel and the gift panel): showing and
// hiding parts, button groups, the gift bar's percentage, counting a pay-out into a balance.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game {

class PrefsInt;
class StorePageSettings;
class WeaponsConfig;

namespace reward_panel {

inline void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void SetShown(engine::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
inline bool IsShown(const engine::Component* component) {
  return component && component->gameObject()->activeInHierarchy();
}

// The canvas group a reward button fades with, or null.
engine::ui::CanvasGroup* GroupOf(engine::ui::Button* button);

// Shows a skip button faded out and not yet usable; it fades in over `seconds` after `delay`
// seconds and takes presses once the fade is over.
void FadeInSkipButton(engine::ui::Button* skip, float seconds, float delay);

// "25%" for a fill of 0.25: truncated, as the bar is never shown ahead of itself, but a fill
// that lands a hair below a whole percent still counts as reaching it.
std::string Percent(float fill);

// "CLAIM +{0}" with 120 gives "CLAIM +120".
std::string WithNumber(const char* format, int value);

// Counts `amount` into `balance` over `seconds`, writing every integer on the way (the counters
// show each one) and playing the coins' haptics. The store is flushed by a CounterFlush, a few
// times a second and at the end, rather than once per integer: a boss pay-out of 1250 bucks
// would otherwise sync the file to disk 1250 times in half a second.
engine::Tween CountInto(PrefsInt& balance, int amount, engine::Component* owner, float seconds);

// Puts the icon of the gift weapon `id` on the gift bar (front and background); a gift that
// names no weapon leaves the bar as it is and is logged for `panel`.
void ShowGiftPictures(const WeaponsConfig* weapons, const std::string& id, engine::ui::Image* front,
                      engine::ui::Image* background, const char* panel);

// The next gift: a sellable locked item other than the current gift (the current one when it
// is the last), drawn at random; empty when there is none.
std::string DrawNextGift(const StorePageSettings* pages);

}  // namespace reward_panel
}  // namespace game
