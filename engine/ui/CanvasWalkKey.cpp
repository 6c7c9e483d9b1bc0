#include "engine/ui/CanvasWalkKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

namespace {

// Calls fn(t) on `root` and every active object below it, parents before their children and
// children in order, until fn returns false. Main thread only (one shared stack).
template <class F>
void ForEachActive(Transform* root, F&& fn) {
  static std::vector<Transform*> stack;
  stack.clear();
  if (root->gameObject()->activeInHierarchy()) stack.push_back(root);
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (!fn(t)) return;
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->gameObject()->activeInHierarchy()) stack.push_back(*it);
  }
}

}  // namespace

bool CanvasWalkKey::GlobalsMatch(const Canvas& canvas) const {
  return &canvas == _canvas && _componentStamp == UiNode::componentStamp() &&
         _shapeStamp == RectTransform::shapeStamp() && _screenWidth == Screen::width() &&
         _screenHeight == Screen::height() && _safeArea == Screen::safeArea() &&
         _scaleFactor == canvas.currentScaleFactor();
}

void CanvasWalkKey::Record(const UiCanvasWalk& walk, bool laidOut) {
  const Canvas& canvas = *walk.canvas;
  _canvas = &canvas;
  _laidOut = laidOut;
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
  ForEachActive(canvas.transform(), [&](Transform* t) {
    _nodes.push_back({t->id(), t->changeStamp()});
    _objects.push_back(t->gameObject());
    if (const RectTransform* rt = RectTransform::Of(t)) {
      const UiNode& node = rt->uiNode();
      if (const CanvasGroup* g = node.group) _groups.push_back({g, g->alpha, g->blocksRaycasts, g->ignoreParentGroups});
      if (const Selectable* s = node.selectable) _scales.push_back({s, s->visualScale()});
      if (const Clipper* c = node.clipper) _masks.push_back({c, c->showsOwnGraphic()});
      if (!node.layoutControllers.empty()) _laidOut = true;
    }
    return true;
  });
  _raycastTargets.clear();
  for (const UiDrawItem& item : walk.items) _raycastTargets.push_back(item.graphic->raycastTarget);
  _valid = true;
}

bool CanvasWalkKey::Matches(const Canvas& canvas, const UiCanvasWalk& walk) const {
  if (!_valid || walk.canvas != &canvas || !GlobalsMatch(canvas)) return false;
  size_t i = 0;
  bool same = true;
  ForEachActive(const_cast<Transform*>(canvas.transform()), [&](Transform* t) {
    same = i < _nodes.size() && _nodes[i].id == t->id() && _nodes[i].changeStamp == t->changeStamp();
    ++i;
    return same;
  });
  if (!same || i != _nodes.size()) return false;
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
    if (walk.items[k].graphic->raycastTarget != _raycastTargets[k]) return false;
  return true;
}

}  // namespace engine::ui
