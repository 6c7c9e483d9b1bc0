#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawBuilder.h"

namespace engine::ui {

PLIMSETT_REGISTER_SYSTEM(UiSystem, 600)

namespace {
UiSystem* g_current = nullptr;
}

UiSystem::UiSystem() {
  g_current = this;
  Input::SetNamedPointResolver([this](const std::string& name) { return ResolveNamedPoint(name); });
}

UiSystem::~UiSystem() {
  if (g_current == this) {
    g_current = nullptr;
    Input::SetNamedPointResolver(nullptr);
  }
}

UiSystem* UiSystem::Current() { return g_current; }

const std::vector<UiCanvasWalk>& UiSystem::RefreshWalks() {
  RootCanvasesInDrawOrder(_roots);
  if (_roots.size() != _walks.size()) ++_walkGeneration;
  _walks.resize(_roots.size());
  _keys.resize(_roots.size());
  for (size_t i = 0; i < _roots.size(); ++i) {
    Canvas& c = *_roots[i];
    UiCanvasWalk& walk = _walks[i];
    CanvasWalkKey& key = _keys[i];
    // Layout groups and fitters answer to changes that show in no stamp: lay them out first,
    // their writes then show in the key. Fitting and laying out anything else again changes
    // nothing while the key holds.
    const bool laidOut = key.valid() && key.laidOut() && walk.canvas == &c;
    if (laidOut) {
      c.FitToScreen();
      RebuildLayout(*c.rectTransform());
    }
    const CanvasWalkKey::Match match = key.Compare(c, walk);
    if (match == CanvasWalkKey::Match::Same) continue;
    if (!laidOut) {
      c.FitToScreen();
      // The same objects and components as recorded, and no layout controllers among them:
      // the layout pass would only apply the recorded safe areas.
      if (match == CanvasWalkKey::Match::SameObjects) {
        key.ApplySafeAreas();
      } else {
        RebuildLayout(*c.rectTransform());
      }
    }
    WalkCanvas(c, walk);
    key.Record(walk);
    ++_walkGeneration;
  }
  return _walks;
}

void UiSystem::OnBeforeInput() {
  _inputStage = true;
  _inputStageWalked = false;
}

const std::vector<UiCanvasWalk>& UiSystem::InputStageWalks() {
  if (_inputStage && _inputStageWalked) return _walks;
  RefreshWalks();
  _inputStageWalked = _inputStage;
  return _walks;
}

void UiSystem::OnInput() {
  InputStageWalks();
  _inputStage = false;
  _events.Process(_walks);
  if (GameObject* sel = _events.selected()) {
    if (auto* field = sel->GetComponent<InputField>(); field && field->isActiveAndEnabled()) field->ProcessKeyboard();
  }
}

void UiSystem::OnAnimate() {
  Selectable::UpdateAllTransitions();
  Graphic::AdvanceCrossFades();
}

const std::vector<const UiDrawList*>& UiSystem::BuildDrawLists() {
  RefreshWalks();
  _built.clear();
  _builtOrders.clear();
  while (_lists.size() < _walks.size()) _lists.push_back(std::make_unique<UiDrawList>());
  // A text with new glyphs may grow the font atlas (or clear and refill it) while the lists
  // are built, which leaves the texts built before it this frame, on any canvas, with
  // coordinates of the old atlas. Build again until a pass leaves the atlas as it found it:
  // the next pass rebuilds just those meshes (the atlas generation is part of their key), and
  // frames without new glyphs build once.
  constexpr int MAX_PASSES = 4;
  for (int pass = 0; pass < MAX_PASSES; ++pass) {
    const uint64_t generation = _atlas.generation();
    for (size_t i = 0; i < _walks.size(); ++i) BuildDrawList(_walks[i], *_lists[i]);
    if (_atlas.generation() == generation) break;
  }
  for (size_t i = 0; i < _walks.size(); ++i) {
    _built.push_back(_lists[i].get());
    _builtOrders.push_back(_walks[i].canvas->sortingOrder);
  }
  return _built;
}

void UiSystem::OnLateUpdateDone() {
  // Nothing to build for a frame nobody draws (headless runs).
  if (const RenderSystem* render = RenderSystem::Get(); render && !render->WillDrawThisFrame()) return;
  BuildDrawLists();
  for (size_t i = 0; i < _built.size(); ++i) {
    if (!_built[i]->commands.empty()) OverlayQueue::Submit(_built[i], _builtOrders[i]);
  }
}

void UiSystem::OnFrameEnd() {
  // Overlays are drawn within the frame they were submitted in; whatever is left (no renderer
  // is attached) would point at lists rebuilt next frame.
  OverlayQueue::Clear();
}

void UiSystem::OnSceneUnloading(Scene&) {
  _walks.clear();
  _keys.clear();
  _named.clear();
  ++_walkGeneration;
}

std::optional<Vec2> UiSystem::ResolveNamedPoint(const std::string& name) {
  const auto& walks = InputStageWalks();
  NamedObjects& found = _named[name];
  if (found.generation != _walkGeneration || found.names != GameObject::nameStamp()) {
    found.generation = _walkGeneration;
    found.names = GameObject::nameStamp();
    found.candidates.clear();
    // Candidates in drawing order, topmost canvas first.
    for (size_t w = _keys.size(); w-- > 0;) {
      for (GameObject* go : _keys[w].activeObjects()) {
        if (go->name() != name) continue;
        auto* rt = RectTransform::Of(go->transform());
        if (!rt) continue;
        found.candidates.push_back({go, rt, go->GetComponent<Selectable>()});
      }
    }
  }
  for (NamedCandidate& c : found.candidates) {
    if (Selectable* sel = c.selectable; sel && (!sel->isActiveAndEnabled() || !sel->IsInteractable())) continue;
    if (!c.located || c.changeStamp != c.rect->changeStamp() || c.shapeStamp != RectTransform::shapeStamp()) {
      c.centre = c.rect->worldCenter();
      GameObject* hit = EventSystem::Hit(walks, c.centre);
      c.reachable = hit && hit->transform()->IsChildOf(*c.object->transform());
      // Read after worldCenter, which may bring the element's layout up to date.
      c.changeStamp = c.rect->changeStamp();
      c.shapeStamp = RectTransform::shapeStamp();
      c.located = true;
    }
    if (c.reachable) return c.centre;
  }
  return std::nullopt;
}

void UiSystem::OnDumpState(nlohmann::json& state) {
  nlohmann::json ui = nlohmann::json::object();
  ui["pointerOverUI"] = EventSystem::IsPointerOverUI();
  GameObject* sel = _events.selected();
  ui["selected"] = sel ? nlohmann::json(sel->path()) : nlohmann::json(nullptr);
  nlohmann::json canvases = nlohmann::json::array();
  RootCanvasesInDrawOrder(_roots);
  for (Canvas* c : _roots) {
    canvases.push_back({{"name", c->gameObject()->path()}, {"sortingOrder", c->sortingOrder}});
  }
  ui["canvases"] = canvases;
  ui["fontAtlas"] = {{"glyphs", _atlas.glyphCount()},
                     {"width", _atlas.texture()->image.width},
                     {"height", _atlas.texture()->image.height}};
  state["ui"] = ui;
}

}  // namespace engine::ui
