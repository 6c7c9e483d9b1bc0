#pragma once
// Extra copies of a graphic's triangles drawn under it in one colour: a drop shadow or an
// outline (the casual look of bold white labels on bright buttons).

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class MeshEffect : public UiBehaviour {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};  // canvas units
  bool useGraphicAlpha = true;  // the copy fades with the graphic

  // Offsets of the copies, canvas units.
  virtual void Offsets(std::vector<Vec2>& out) const = 0;
  void VisitFields(FieldVisitor& v) override;
};

class Shadow : public MeshEffect {
  PLIMSETT_COMPONENT(Shadow)

 public:
  void Offsets(std::vector<Vec2>& out) const override { out.push_back(effectDistance); }
};

// Four copies around the graphic (diagonals), `effectDistance` away.
class Outline : public MeshEffect {
  PLIMSETT_COMPONENT(Outline)

 public:
  void Offsets(std::vector<Vec2>& out) const override {
    const Vec2 d = effectDistance;
    out.insert(out.end(), {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}});
  }
};

}  // namespace engine::ui
