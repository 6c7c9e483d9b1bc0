#pragma once
// Text shown in the 3D world (price tags, signs): the text is rasterised once per change into
// a texture, with an outline, and drawn on a quad by the MeshRenderer of the same object
// (added when missing). Text meshes showing the same text in the same size and colours share
// one texture, kept for the next time it is shown (the office's labels on every visit). The
// quad lies in the object's XY plane, centred on its origin, readable from its -Z side (a
// camera looking along the object's +Z).
//
// Data file fields: "text", "characterSize" (metres per em), "pixelSize" (rasterisation),
// "color", "outlineColor", "outlineWidth" (pixels of the rasterisation), "bold".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
}

namespace engine::ui {

class TextMesh : public Component {
  PLIMSETT_COMPONENT(TextMesh)

 public:
  static constexpr int MAX_TEXT_LENGTH = 64;  // code points; a label, not a page

  const std::string& text() const { return _text; }
  void SetText(const std::string& text);
  void SetColor(const Color& color);
  // Metres of the quad (0 until the text was built).
  Vec2 size() const { return _size; }
  // Rebuilds now instead of before the next frame's drawing.
  void Rebuild();

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  std::string _text;
  float _characterSize = 0.5f;  // metres per em
  int _pixelSize = 64;          // em height of the rasterisation, pixels
  Color _color = Color::White();
  Color _outlineColor{0.1f, 0.12f, 0.2f, 1.0f};
  int _outlineWidth = 4;  // pixels of the rasterisation; 0 for none
  bool _bold = true;
  bool _dirty = true;
  Vec2 _size{0, 0};
};

}  // namespace engine::ui
