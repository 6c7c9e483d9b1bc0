#pragma once
// Everything a root canvas's walk (UiTraversal.h) read, noted right after the walk, so that a
// later frame can tell whether the same walk would come out again and keep the old one. A
// still interface (most frames: the HUD during a level, a result panel waiting for a tap)
// then costs one pass comparing change stamps instead of fitting, laying out and walking.
//
// What the walk depends on, and how a change shows:
//   the active objects under the canvas, their order and their parents   the list of nodes
//   local positions, rotations and scales (own or an ancestor's)          each node's change stamp
//   UI components enabled, disabled, added or destroyed                    UiNode's component stamp
//   anchors, pivots and sizes                                               RectTransform's shape stamp
//   the screen's size, safe area and the canvas's scale factor              kept values
//   canvas-group alpha and raycast flags, press feedback scales, masks'
//   own-graphic flags and the graphics' raycast targets (plain fields)      kept values
// When only poses, sizes or plain fields changed, the canvas is walked again but its layout
// pass needs no search for safe areas and controllers: the recorded ones are the ones.
// Layout groups and fitters size elements from texts and fields that show no change, so a
// canvas with any active one is laid out every frame before the key is compared (its writes
// show in the stamps).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {

struct UiCanvasWalk;

class CanvasWalkKey {
 public:
  // Notes what `walk` (just made for its canvas) depends on.
  void Record(const UiCanvasWalk& walk);
  enum class Match {
    Same,         // walking `canvas` now would give `walk` (the one recorded) again
    SameObjects,  // the same objects in the same order with the same components: something
                  // moved, was resized or changed a plain field
    Different,
  };
  Match Compare(const Canvas& canvas, const UiCanvasWalk& walk) const;
  // The layout pass's safe-area step for a canvas whose objects are the recorded ones (Compare
  // answered SameObjects or Same): the recorded safe areas, in the pass's order.
  void ApplySafeAreas() const;
  void Invalidate() { _valid = false; }
  bool valid() const { return _valid; }
  // Whether the canvas has layout controllers: it is laid out before Compare is asked.
  bool laidOut() const { return _laidOut; }
  // The active objects under the canvas (itself included) in search order: parents before
  // their children, children in order. Valid while the key matches.
  const std::vector<GameObject*>& activeObjects() const { return _objects; }

 private:
  struct Node {
    ObjectId id;
    uint64_t changeStamp;
  };
  struct Group {
    const CanvasGroup* group;
    float alpha;
    bool blocksRaycasts;
    bool ignoreParentGroups;
  };
  struct Scale {
    const Selectable* selectable;
    float scale;
  };
  struct Mask {
    const Clipper* clipper;
    bool showsOwnGraphic;
  };

  bool GlobalsMatch(const Canvas& canvas) const;
  bool ValuesMatch(const UiCanvasWalk& walk) const;

  bool _valid = false;
  bool _laidOut = false;
  const Canvas* _canvas = nullptr;
  uint64_t _componentStamp = 0;
  uint64_t _shapeStamp = 0;
  int _screenWidth = 0;
  int _screenHeight = 0;
  Rect _safeArea{};
  float _scaleFactor = 0.0f;
  std::vector<Node> _nodes;
  std::vector<GameObject*> _objects;
  std::vector<Group> _groups;
  std::vector<Scale> _scales;
  std::vector<Mask> _masks;
  std::vector<SafeArea*> _safeAreas;  // reached by the layout pass, in its order
  std::vector<uint8_t> _raycastTargets;  // per walk item: 1 when its graphic takes raycasts
};

}  // namespace engine::ui
