#pragma once
// The UI's place in the frame. At input time (stage 3) it brings every canvas's layout up to
// date and dispatches the pointer (and the keyboard to a selected input field); at animation
// time it advances button tints and press feedback; after LateUpdate it lays out again, builds
// each root canvas's draw list and submits it to the overlay queue for the renderer.
//
// It also answers scripted clicks: Input::ResolveNamedPoint(NAME) gives the screen centre of
// the active object called NAME when the pointer can reach it there and its selectable (if
// any) can be used.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

class Canvas;

class UiSystem final : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  static UiSystem* Current();

  const char* SystemName() const override { return "UiSystem"; }
  void OnBeforeInput() override;
  void OnInput() override;
  void OnAnimate() override;
  void OnLateUpdateDone() override;
  void OnFrameEnd() override;
  void OnSceneUnloading(Scene& scene) override;
  void OnDumpState(nlohmann::json& state) override;

  FontAtlas& fontAtlas() { return _atlas; }
  EventSystem& eventSystem() { return _events; }

  // Fits root canvases to the screen, runs the layout pass and walks every root canvas in
  // drawing order. The result stays valid until the next call or the end of the frame.
  const std::vector<UiCanvasWalk>& RefreshWalks();
  // Builds the draw lists of every root canvas (what OnLateUpdateDone submits).
  const std::vector<const UiDrawList*>& BuildDrawLists();
  const std::vector<const UiDrawList*>& lastDrawLists() const { return _built; }

  std::optional<Vec2> ResolveNamedPoint(const std::string& name);

 private:
  // Walks made while input sources look at the screen (before input is sampled): nothing
  // changes the UI between their looks and the pointer dispatch, so they are made once.
  const std::vector<UiCanvasWalk>& InputStageWalks();
  // The active objects under each walked root canvas, in search order (parents before their
  // children, children in order), listed once per input stage for the named-point searches.
  const std::vector<std::vector<GameObject*>>& InputStageActiveObjects();

  FontAtlas _atlas;
  EventSystem _events;
  std::vector<UiCanvasWalk> _walks;
  std::vector<Canvas*> _roots;
  std::vector<std::unique_ptr<UiDrawList>> _lists;  // one per root canvas, reused every frame
  std::vector<const UiDrawList*> _built;
  std::vector<int> _builtOrders;
  bool _inputStage = false;       // from OnBeforeInput to the pointer dispatch
  bool _inputStageWalked = false;  // _walks were made in this input stage
  std::vector<std::vector<GameObject*>> _activeObjects;  // per walk, see InputStageActiveObjects
  bool _activeObjectsListed = false;                      // for the current _walks
};

}  // namespace engine::ui
