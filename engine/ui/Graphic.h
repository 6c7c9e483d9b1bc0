#pragma once
// Something the UI draws: an image or a text. A graphic builds its triangles in its
// element's local space and keeps them until its rectangle, its canvas scale or one of its
// shape fields changes; colours, group alpha and the element's pose are applied when the
// frame's draw list is built, so a colour tween or a moving element never rebuilds a mesh.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Graphic : public UiBehaviour {
 public:
  ~Graphic() override;

  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  // Whether the pointer can hit this graphic (and the handlers of its object and parents).
  bool raycastTarget = true;

  // Transition multipliers of buttons and toggles, on top of color(); not saved. Durations
  // in seconds (unscaled when ignoreTimeScale).
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
  Color transitionColor() const;
  // Advances every running cross-fade; the UI calls it once per frame.
  static void AdvanceCrossFades();

  // The triangles for the element's current rectangle; `pixelsPerUnit` is the canvas scale
  // (screen pixels per canvas unit), which text uses to rasterise at the final size.
  const UiMesh& GetMesh(float pixelsPerUnit);
  void SetVerticesDirty() { _meshDirty = true; }
  virtual const Texture* mainTexture() const = 0;
  // True when the texture holds coverage in its alpha only (the font atlas).
  virtual bool alphaTexture() const { return false; }
  // What the mesh's vertex colours are multiplied with when drawn (normally color()).
  virtual Color vertexColorMultiplier() const { return _color; }

  // Natural size for layout groups, in canvas units; negative when it has no opinion.
  virtual float preferredWidth() const { return -1.0f; }
  virtual float preferredHeight() const { return -1.0f; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) = 0;
  // Grows when something outside the graphic's own fields changed its mesh (a rebuilt atlas).
  virtual uint64_t externalMeshVersion() const { return 0; }

 private:
  struct Fade {
    Color from{1, 1, 1, 1}, to{1, 1, 1, 1}, current{1, 1, 1, 1};
    float elapsed = 0, duration = 0;
    bool unscaled = true;
    bool running = false;
    bool Advance(float scaledDt, float unscaledDt);
  };
  void StartFade(Fade& fade, const Color& target, float duration, bool unscaled);

  Color _color{1, 1, 1, 1};
  UiMesh _mesh;
  bool _meshDirty = true;
  Rect _meshRect{};
  float _meshScale = 0.0f;
  uint64_t _meshExternal = 0;
  Fade _colorFade, _alphaFade;
  bool _inFadeList = false;
};

}  // namespace engine::ui
