#include "engine/ui/CanvasWalkKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

namespace {

// Calls fn(t, rectPath) on `t` and every active object below it, parents before their
// children and children in order; rectPath tells whether every element from the canvas down
// to t is a RectTransform (the layout pass reaches only those). Recursive: interfaces are a
// few levels deep, as the walk itself.
template <class F>
void ForEachActiveBelow(Transform* t, bool rectPath, F& fn) {
  fn(t, rectPath);
  for (Transform* child : t->children())
    if (child->gameObject()->activeInHierarchy())
      ForEachActiveBelow(child, rectPath && RectTransform::Of(child) != nullptr, fn);
}

// Compares the active objects from `t` down with `nodes` from `at` on, in the same order;
// `at` ends past the last one compared. False at the first object that is another or has
// changed its pose since (the common answer is yes, so this is the quick pass).
template <class Node>
bool UnchangedBelow(const Transform* t, const std::vector<Node>& nodes, size_t& at) {
  if (at >= nodes.size() || nodes[at].id != t->id() || nodes[at].changeStamp != t->changeStamp()) return false;
  ++at;
  for (const Transform* child : t->children())
    if (child->gameObject()->activeInHierarchy() && !UnchangedBelow(child, nodes, at)) return false;
  return true;
}

// The same comparison to the end: false when another object stands anywhere; `moved` turns
// true when one of them changed its pose since.
template <class Node>
bool SameObjectsBelow(const Transform* t, const std::vector<Node>& nodes, size_t& at, bool& moved) {
  if (at >= nodes.size() || nodes[at].id != t->id()) return false;
  if (nodes[at].changeStamp != t->changeStamp()) moved = true;
  ++at;
  for (const Transform* child : t->children())
    if (child->gameObject()->activeInHierarchy() && !SameObjectsBelow(child, nodes, at, moved)) return false;
  return true;
}

}  // namespace

bool CanvasWalkKey::GlobalsMatch(const Canvas& canvas) const {
  return &canvas == _canvas && _componentStamp == UiNode::componentStamp() && _screenWidth == Screen::width() &&
         _screenHeight == Screen::height() && _safeArea == Screen::safeArea() &&
         _scaleFactor == canvas.currentScaleFactor();
}

void CanvasWalkKey::Record(const UiCanvasWalk& walk) {
  const Canvas& canvas = *walk.canvas;
  _canvas = &canvas;
  _laidOut = false;
  _componentStamp = UiNode::componentStamp();
  _shapeStamp = RectTransform::shapeStamp();
  _screenWidth = Screen::width();
  _screenHeight = Screen::height();
  _safeArea = Screen::safeArea();
  _scaleFactor = canvas.currentScaleFactor();
  _nodes.clear();
  _objects.clear();
  _groups.clear();
  _scales.clear();
  _masks.clear();
  _safeAreas.clear();
  auto note = [&](Transform* t, bool rectPath) {
    _nodes.push_back({t->id(), t->changeStamp()});
    _objects.push_back(t->gameObject());
    if (const RectTransform* rt = RectTransform::Of(t)) {
      const UiNode& node = rt->uiNode();
      if (const CanvasGroup* g = node.group) _groups.push_back({g, g->alpha, g->blocksRaycasts, g->ignoreParentGroups});
      if (const Selectable* s = node.selectable) _scales.push_back({s, s->visualScale()});
      if (const Clipper* c = node.clipper) _masks.push_back({c, c->showsOwnGraphic()});
      if (!node.layoutControllers.empty()) _laidOut = true;
      if (rectPath && node.safeArea) _safeAreas.push_back(node.safeArea);
    }
  };
  if (canvas.gameObject()->activeInHierarchy())
    ForEachActiveBelow(canvas.transform(), RectTransform::Of(canvas.transform()) != nullptr, note);
  _raycastTargets.clear();
  for (const UiDrawItem& item : walk.items) _raycastTargets.push_back(item.graphic->raycastTarget ? 1 : 0);
  _valid = true;
}

CanvasWalkKey::Match CanvasWalkKey::Compare(const Canvas& canvas, const UiCanvasWalk& walk) const {
  if (!_valid || walk.canvas != &canvas || !GlobalsMatch(canvas)) return Match::Different;
  const bool active = canvas.gameObject()->activeInHierarchy();
  size_t at = 0;
  if ((!active || UnchangedBelow(canvas.transform(), _nodes, at)) && at == _nodes.size())
    return _shapeStamp == RectTransform::shapeStamp() && ValuesMatch(walk) ? Match::Same : Match::SameObjects;
  at = 0;
  bool moved = false;
  if (active && !SameObjectsBelow(canvas.transform(), _nodes, at, moved)) return Match::Different;
  return at == _nodes.size() ? Match::SameObjects : Match::Different;
}

void CanvasWalkKey::ApplySafeAreas() const {
  for (SafeArea* area : _safeAreas)
    if (area->isActiveAndEnabled()) area->Apply();
}

bool CanvasWalkKey::ValuesMatch(const UiCanvasWalk& walk) const {
  // No UI component went away (the component stamp held): the pointers below are alive.
  for (const Group& g : _groups)
    if (g.group->alpha != g.alpha || g.group->blocksRaycasts != g.blocksRaycasts ||
        g.group->ignoreParentGroups != g.ignoreParentGroups)
      return false;
  for (const Scale& s : _scales)
    if (s.selectable->visualScale() != s.scale) return false;
  for (const Mask& m : _masks)
    if (m.clipper->showsOwnGraphic() != m.showsOwnGraphic) return false;
  if (walk.items.size() != _raycastTargets.size()) return false;
  for (size_t k = 0; k < walk.items.size(); ++k)
    if (walk.items[k].graphic->raycastTarget != (_raycastTargets[k] != 0)) return false;
  return true;
}

}  // namespace engine::ui
