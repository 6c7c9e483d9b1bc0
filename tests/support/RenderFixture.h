#pragma once
// A small scene that shows the look and exercises the renderer: a floor, a lit box casting a
// shadow, a capsule figure, and a UI panel with text and a button drawn through the overlay
// queue. Plus an offscreen GL context for screenshot tests (skipped where none can be made).

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/window/Window.h"

namespace testing_support {

struct FixtureScene {
  engine::GameObject* camera = nullptr;
  engine::GameObject* light = nullptr;
  engine::GameObject* floor = nullptr;
  engine::GameObject* box = nullptr;
  engine::GameObject* figure = nullptr;
  engine::Color floorColor, boxColor, figureColor;
  engine::Vec3 boxTop;          // centre of the box's top face
  engine::Vec3 shadowedFloor;   // a floor point inside the box's shadow, in view
  engine::Vec3 litFloor;        // a floor point in no shadow
  engine::Vec3 figureChest;     // on the figure's body, facing the camera

  // The UI panel, in screen pixels (origin bottom-left).
  engine::UiDrawList panel;
  engine::Rect panelRect, buttonRect, titleRect, labelRect;
  engine::Color panelColor, buttonColor, textColor;
  std::shared_ptr<engine::Texture> fontAtlas;  // coverage in alpha

  // Builds the objects into the active scene and the panel for a screen of width x height.
  void Build(int width, int height);
  // Puts the panel on the overlay queue (the UI does this every frame).
  void SubmitPanel() const;
};

// A GL renderer on an offscreen context; Available() is false (with a reason) when this
// machine cannot make one.
class OffscreenGL {
 public:
  OffscreenGL(int width, int height, bool gles = false);
  bool Available() const { return _renderer != nullptr; }
  const std::string& reason() const { return _reason; }
  // Hands the renderer to the running engine's render system.
  void Install();

 private:
  std::unique_ptr<engine::Window> _window;
  std::unique_ptr<engine::GLRenderer> _renderer;
  std::string _reason;
};

// RGB of a pixel of `image` at screen point (x, y) with the origin bottom-left, in [0, 1].
engine::Color PixelAt(const engine::Image& image, float x, float y);

}  // namespace testing_support
