#pragma once
// A label: DejaVu Sans (regular or bold) at a size in canvas units, with alignment, wrapping,
// optional best fit and simple rich-text tags (TextLayout.h). Glyphs are rasterised at the
// size they appear on screen (size x canvas scale) into the shared font atlas, so text stays
// crisp at any window size; animating an element's scale scales the drawn glyphs instead.

#include <string>

#include "engine/data/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
  PLIMSETT_COMPONENT(Text)

 public:
  const std::string& text() const { return _text; }
  void SetText(const std::string& text);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  bool bold() const { return _bold; }
  void SetBold(bool bold);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a);
  bool richText() const { return _richText; }
  void SetRichText(bool rich);
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode m);
  // Best fit: the largest size in [min, max] at which the whole text fits the rectangle.
  bool resizeTextForBestFit() const { return _bestFit; }
  void SetResizeTextForBestFit(bool on);
  int resizeTextMinSize() const { return _minSize; }
  int resizeTextMaxSize() const { return _maxSize; }
  void SetResizeTextRange(int minSize, int maxSize);
  // The size used at the last build (differs from fontSize with best fit).
  int cachedFontSize() const { return _usedSize; }

  // A caret after character `index` (in characters after tags are removed); -1 hides it.
  void SetCaret(int index, bool visible);

  const Texture* mainTexture() const override;
  bool alphaTexture() const override { return true; }
  float preferredWidth() const override;
  float preferredHeight() const override;
  void VisitFields(FieldVisitor& v) override;

  // Colour of untagged text is baked into the mesh when tags colour parts of it, so tagged
  // parts keep their own colour (the graphic's alpha still applies to all).
  Color vertexColorMultiplier() const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
  uint64_t externalMeshVersion() const override;

 private:
  TextLayoutSettings SettingsFor(int size, float pixelsPerUnit, Vec2 extentUnits) const;
  int PixelSize(int size, float pixelsPerUnit) const;
  int BestFitSize(const std::vector<TextChar>& chars, float pixelsPerUnit, Vec2 extent) const;
  void Reparse();

  std::string _text;
  int _fontSize = 40;  // canvas units
  bool _bold = false;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _richText = true;
  float _lineSpacing = 1.0f;
  HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode _verticalOverflow = VerticalWrapMode::Overflow;
  bool _bestFit = false;
  int _minSize = 10;
  int _maxSize = 40;
  int _caretIndex = -1;
  bool _caretVisible = false;

  std::vector<TextChar> _chars;
  bool _hasColorTags = false;
  int _usedSize = 40;
  float _lastPixelsPerUnit = 1.0f;
};

}  // namespace engine::ui
