/*
 * Builds tweens for UI values on top of the generic tween functions. Each tween writes its target
 * through a lambda that captures the raw pointer, and the same pointer is passed as the tween's
 * target, which ties the two together. Two-component values travel through the Vec3 tween with z
 * held at 0. Single-component setters read the current value again on every step and replace only
 * their own part.
 */
#include "engine/ui/UiTweens.h"

#include <fmt/format.h>

#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
  return TweenFloat(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
  return TweenFloat(
      graphic, [graphic] { return graphic->color().a; },
      [graphic](float a) {
        // Red, green and blue set by other code during the fade survive, because the colour is
        // fetched anew for every step.
        Color c = graphic->color();
        c.a = a;
        graphic->SetColor(c);
      },
      endAlpha, duration);
}

Tween DOColor(Graphic* graphic, const Color& end, float duration) {
  return TweenColor(graphic, [graphic] { return graphic->color(); }, [graphic](const Color& c) { graphic->SetColor(c); },
                    end, duration);
}

Tween DOFillAmount(Image* image, float end, float duration) {
  return TweenFloat(image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); }, end,
                    duration);
}

Tween DOAnchorPos(RectTransform* rect, Vec2 end, float duration) {
  return TweenVec3(
      rect, [rect] { return Vec3(rect->anchoredPosition(), 0.0f); },
      [rect](const Vec3& p) { rect->SetAnchoredPosition(Vec2(p)); }, Vec3(end, 0.0f), duration);
}

Tween DOAnchorPosX(RectTransform* rect, float end, float duration) {
  // With x at 40 and y moved to 7 meanwhile, the setter writes {40, 7}, so this can run beside
  // DOAnchorPosY on one rect; DOAnchorPos writes both axes.
  return TweenFloat(
      rect, [rect] { return rect->anchoredPosition().x; },
      [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); }, end, duration);
}

Tween DOAnchorPosY(RectTransform* rect, float end, float duration) {
  return TweenFloat(
      rect, [rect] { return rect->anchoredPosition().y; },
      [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); }, end, duration);
}

Tween DOSizeDelta(RectTransform* rect, Vec2 end, float duration) {
  return TweenVec3(
      rect, [rect] { return Vec3(rect->sizeDelta(), 0.0f); }, [rect](const Vec3& s) { rect->SetSizeDelta(Vec2(s)); },
      Vec3(end, 0.0f), duration);
}

Tween DONormalizedPos(ScrollRect* scroll, Vec2 end, float duration) {
  return TweenVec3(
      scroll, [scroll] { return Vec3(scroll->normalizedPosition(), 0.0f); },
      [scroll](const Vec3& p) { scroll->SetNormalizedPosition(Vec2(p)); }, Vec3(end, 0.0f), duration);
}

Tween DOCounter(Text* text, int from, int to, float duration, const std::string& format) {
  // The format lives in the setter; a label's text is short-lived state anyway.
  return TweenCounter(text, from, to, duration, [text, format](int value) {
    // fmt::runtime leaves the format check to run time, so a bad string throws here: "+{}" shows 5
    // as "+5", a lone "{" shows "5".
    try {
      text->SetText(fmt::format(fmt::runtime(format), value));
    } catch (const fmt::format_error&) {
      text->SetText(std::to_string(value));  // a malformed format still shows the number
    }
  });
}

}  // namespace engine::ui
