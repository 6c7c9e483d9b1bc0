#pragma once
// Tweens of UI values on top of the generic tween API (engine/tween): fades, colours, fill
// amounts, rect positions and sizes, scroll positions and counting labels. Each dies silently
// with its target; defaults as for every tween (OutQuad, scaled time).

#include <string>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Text;

// Alpha of a canvas group (everything under it).
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
// Alpha of an image's or a text's colour.
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOColor(Graphic* graphic, const Color& end, float duration);
Tween DOFillAmount(Image* image, float end, float duration);
Tween DOAnchorPos(RectTransform* rect, Vec2 end, float duration);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration);
Tween DOSizeDelta(RectTransform* rect, Vec2 end, float duration);
Tween DONormalizedPos(ScrollRect* scroll, Vec2 end, float duration);
// A label counting from `from` to `to`, showing every integer on the way; `format` holds
// "{}" where the number goes (e.g. "+{}").
Tween DOCounter(Text* text, int from, int to, float duration, const std::string& format = "{}");

}  // namespace engine::ui
