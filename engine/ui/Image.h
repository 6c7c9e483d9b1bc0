#pragma once
// A picture on the UI: a sprite (or plain colour when it has none) drawn whole (Simple), as
// nine slices that keep the sprite's border unstretched (Sliced), or partly (Filled) for bars
// and timer rings. Filled origins by method:
//   Horizontal: 0 left, 1 right            Vertical: 0 bottom, 1 top
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about)
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge it turns about)
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the fill starts)

#include <memory>
#include <string>

#include "engine/data/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  PLIMSETT_COMPONENT(Image)

 public:
  Sprite* sprite() const { return _sprite.get(); }
  const std::shared_ptr<Sprite>& spriteShared() const { return _sprite.shared(); }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // By asset path ("sprite:coin"); logs and clears the sprite when it cannot be loaded.
  void SetSprite(const std::string& path);

  ImageType type() const { return _type; }
  void SetType(ImageType t);
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin);
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise);
  bool fillCenter() const { return _fillCenter; }
  void SetFillCenter(bool fill);
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve);
  // Scales the sliced border: 2 draws the corners at half size.
  float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float m);

  // Sizes the element to the sprite's own size.
  void SetNativeSize();

  const Texture* mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

 private:
  const Sprite& ActiveSprite() const;
  Rect DrawingRect(const Rect& rect, const Sprite& s) const;
  void PopulateSliced(UiMesh& mesh, const Rect& r, const Sprite& s) const;
  void PopulateFilled(UiMesh& mesh, const Rect& r, const Sprite& s) const;
  void PopulateRadial(UiMesh& mesh, const Rect& r, const Sprite& s) const;

  AssetRef<Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  int _fillOrigin = 0;
  float _fillAmount = 1.0f;
  bool _fillClockwise = true;
  bool _fillCenter = true;
  bool _preserveAspect = false;
  float _pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::ImageType, {engine::ui::ImageType::Simple, "Simple"},
                    {engine::ui::ImageType::Sliced, "Sliced"}, {engine::ui::ImageType::Filled, "Filled"})
PLIMSETT_ENUM_NAMES(engine::ui::FillMethod, {engine::ui::FillMethod::Horizontal, "Horizontal"},
                    {engine::ui::FillMethod::Vertical, "Vertical"}, {engine::ui::FillMethod::Radial90, "Radial90"},
                    {engine::ui::FillMethod::Radial180, "Radial180"}, {engine::ui::FillMethod::Radial360, "Radial360"})
