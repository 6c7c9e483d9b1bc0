#pragma once
// The banner strip of the desktop ad service, drawn with the UI toolkit: the standard banner,
// 320 x 50 density-independent pixels (160 per inch) and never wider than the screen, centred
// at the bottom (or top) of the safe area, with an "AD" badge and the placement name. Taps on
// the strip are the banner's, as on a phone; the rest of the screen stays the game's.
//
// The objects live in the persistent scene from construction until destruction. Main thread
// only; needs a running engine.

#include <string>

#include "engine/core/GameObject.h"
#include "platform/ads/PublisherFacade.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace platform {

class AdBanner {
 public:
  static constexpr const char* ROOT_NAME = "AdBanner";
  static constexpr float STANDARD_WIDTH = 320.0f;  // density-independent pixels
  static constexpr float STANDARD_HEIGHT = 50.0f;

  AdBanner(BannerSize size, BannerPosition position, const std::string& placement, int sortingOrder);
  // Takes the banner off the screen at once and destroys its objects at the end of the frame.
  ~AdBanner();
  AdBanner(const AdBanner&) = delete;
  AdBanner& operator=(const AdBanner&) = delete;

  // Follows the screen's size and density.
  void Refresh();
  bool isAlive() const;
  BannerPosition position() const { return _position; }
  const std::string& placement() const { return _placement; }

  engine::GameObject* root() const { return _root.get(); }
  // The strip itself (its world rectangle is the banner's place on the screen, in pixels).
  engine::ui::RectTransform* strip() const { return _strip.get(); }

 private:
  void Build(int sortingOrder);

  BannerPosition _position;
  std::string _placement;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Ref<engine::ui::RectTransform> _strip;
};

}  // namespace platform
