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
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasWalkKey.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

class Canvas;
class RectTransform;
class Selectable;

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
  // drawing order. The result stays valid until the next call or the end of the frame. A
  // canvas whose walk would come out the same as last time keeps it (CanvasWalkKey.h).
  const std::vector<UiCanvasWalk>& RefreshWalks();
  // Builds the draw lists of every root canvas (what OnLateUpdateDone submits).
  const std::vector<const UiDrawList*>& BuildDrawLists();
  const std::vector<const UiDrawList*>& lastDrawLists() const { return _built; }

  std::optional<Vec2> ResolveNamedPoint(const std::string& name);

 private:
  // Walks made while input sources look at the screen (before input is sampled): nothing
  // changes the UI between their looks and the pointer dispatch, so they are made once.
  const std::vector<UiCanvasWalk>& InputStageWalks();
  // One object a named-point search found, and where it answered from last time.
  struct NamedCandidate {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Selectable* selectable = nullptr;
    bool located = false;  // centre and reachable below hold for these stamps
    uint64_t changeStamp = 0;
    uint64_t shapeStamp = 0;
    Vec2 centre{0, 0};
    bool reachable = false;  // the pointer at the centre hits the object or a child
  };
  // The active objects of one name under the walked canvases, topmost canvas first, as of
  // walk generation `generation` and object names as of `names`.
  struct NamedObjects {
    uint64_t generation = 0;
    uint64_t names = 0;
    std::vector<NamedCandidate> candidates;
  };

  FontAtlas _atlas;
  EventSystem _events;
  std::vector<UiCanvasWalk> _walks;
  std::vector<Canvas*> _roots;
  std::vector<std::unique_ptr<UiDrawList>> _lists;  // one per root canvas, reused every frame
  std::vector<const UiDrawList*> _built;
  std::vector<int> _builtOrders;
  std::vector<CanvasWalkKey> _keys;  // per walk: what it read
  uint64_t _walkGeneration = 1;      // grows whenever any walk is made anew or the canvases change
  bool _inputStage = false;          // from OnBeforeInput to the pointer dispatch
  bool _inputStageWalked = false;    // _walks were made in this input stage
  std::unordered_map<std::string, NamedObjects> _named;
};

}  // namespace engine::ui
