/*
 * Shows the allocated memory in the text on its own object, asking the installed source if there
 * is one and the platform otherwise.
 */
#include "game/diagnostics/UsedMemory.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "platform/device/ProcessMemory.h"

namespace game {

namespace {
// Built on first use and shared by every instance, so a source can be set before any component
// exists.
UsedMemory::MemorySource& Source() {
  static UsedMemory::MemorySource source;
  return source;
}
}  // namespace

void UsedMemory::SetMemorySource(MemorySource source) { Source() = std::move(source); }

void UsedMemory::Update() {
  const size_t bytes = Source() ? Source()() : platform::AllocatedBytes();
  if (bytes < MEBIBYTE) return;
  if (auto* label = GetComponent<engine::ui::Text>())
    label->SetText(fmt::format("<color=#FFFFFF>{}</color>MB", bytes / MEBIBYTE));
}

PLIMSETT_REGISTER_COMPONENT(UsedMemory)

}  // namespace game
