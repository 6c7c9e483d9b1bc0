#pragma once
// The full-screen ad the desktop service "plays", drawn with the UI toolkit: an opaque backdrop
// over the whole game, an "AD" badge and a close button along the top, and a card with the
// title "Advertisement", the kind of ad, its placement, a countdown and a progress bar.
//
// The objects live in the persistent scene (they survive scene loads) from construction until
// destruction. The backdrop takes every pointer hit, so nothing of the game's UI underneath
// can be pressed, and a press on the ad counts as a press on the UI
// (EventSystem::pressStartedOnUI), so game code that reads the pointer leaves it alone.
// Main thread only; needs a running engine.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace platform {

class AdOverlay;

class AdScreen {
 public:
  // Object names, for scripted clicks (Input::ResolveNamedPoint) and tests.
  static constexpr const char* ROOT_NAME = "AdScreen";
  static constexpr const char* CLOSE_BUTTON_NAME = "AdCloseButton";

  // Builds the screen for the ad `overlay` is showing, drawn at `sortingOrder` among the
  // canvases; `onClose` runs when the viewer presses the close button. `overlay` must outlive
  // this screen.
  AdScreen(const AdOverlay& overlay, int sortingOrder, std::function<void()> onClose);
  // Takes the objects off the screen at once and destroys them at the end of the frame.
  ~AdScreen();
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  // Shows the overlay's current countdown, progress and close-button state.
  void Refresh();
  // False once the objects are gone (the engine that held them ended, or they were destroyed).
  bool isAlive() const;

  engine::GameObject* root() const { return _root.get(); }
  engine::ui::Button* closeButton() const { return _close.get(); }
  engine::ui::Text* countdownText() const { return _countdown.get(); }
  engine::ui::Text* captionText() const { return _caption.get(); }
  engine::ui::Image* progressFill() const { return _fill.get(); }
  engine::ui::RectTransform* progressTrack() const { return _track.get(); }

 private:
  void Build(int sortingOrder, std::function<void()> onClose);
  void FitCanvas();

  const AdOverlay& _overlay;
  engine::EventHandle _closeSubscription;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::ui::Canvas> _canvas;
  engine::Ref<engine::ui::Button> _close;
  engine::Ref<engine::ui::Image> _closeImage;
  engine::Ref<engine::ui::Image> _disc;
  engine::Ref<engine::ui::Text> _countdown;
  engine::Ref<engine::GameObject> _doneMark;
  engine::Ref<engine::ui::Text> _caption;
  engine::Ref<engine::ui::Text> _hint;
  engine::Ref<engine::ui::RectTransform> _track;
  engine::Ref<engine::ui::Image> _fill;
};

}  // namespace platform
