/*
 * Ties a button's click to a two-step sequence that spans a frame end: assets are unloaded first,
 * and the heap is trimmed once their memory has been let go. The subscription lasts from Awake to
 * OnDestroy.
 */
#include "game/diagnostics/CleanMemoryButton.h"

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "platform/device/ProcessMemory.h"

namespace game {

void CleanMemoryButton::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) _clickHandle = button->onClick.Subscribe([this] { CleanMemory(); });
}

void CleanMemoryButton::OnDestroy() {
  // The handler captures this and must not outlive the component.
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
}

void CleanMemoryButton::CleanMemory() { engine::StartSequence(*this, Clean()); }

engine::Task CleanMemoryButton::Clean() {
  _lastReleased = engine::AssetDatabase::UnloadUnusedAssets();
  // Whatever the released assets' owners still held goes at the end of this frame.
  co_await engine::EndOfFrame();
  // Comes after the wait because only memory already freed can be handed back.
  platform::ReleaseFreeMemory();
  engine::Log::Info("debug: {} unused assets released, free memory returned", _lastReleased);
}

PLIMSETT_REGISTER_COMPONENT(CleanMemoryButton)

}  // namespace game
