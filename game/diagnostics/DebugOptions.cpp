/*
 * Exposes debug actions and editable integers to a panel model. Register binds them: actions are
 * static functions, while properties go through the shared instance so that their setters can
 * raise OnPropertyChanged. Values are not cached here; getters read the saves or the manager each
 * time. Calls that need the game manager do nothing, or read 0, when there is none.
 */
#include "game/diagnostics/DebugOptions.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "platform/debug/DebugOptionsModel.h"

namespace game {

DebugOptions& DebugOptions::Instance() {
  // Constructed at the first call and kept until the program exits, so the lambdas that capture
  // this in Register stay valid as long as the program runs.
  static DebugOptions options;
  return options;
}

void DebugOptions::Register(platform::DebugOptionsModel& model) {
  model.AddAction(TAB, "DeleteSaves", &DebugOptions::DeleteSaves);
  model.AddAction(TAB, "NextLevel", &DebugOptions::NextLevel);
  model.AddAction(TAB, "PrevLevel", &DebugOptions::PrevLevel);
  model.AddAction(TAB, "RestartLevel", &DebugOptions::RestartLevel);
  model.AddAction(TAB, "OpenAllInStore", &DebugOptions::OpenAllInStore);
  model.AddIntProperty(TAB, "AddCoins", [this] { return AddCoins(); }, [this](int v) { SetAddCoins(v); });
  model.AddIntProperty(TAB, "AddBucks", [this] { return AddBucks(); }, [this](int v) { SetAddBucks(v); });
  model.AddIntProperty(TAB, "TestVibration", [this] { return TestVibration(); }, [this](int v) { SetTestVibration(v); });
}

void DebugOptions::DeleteSaves() {
  // The saved values' caches would outlive an erased store: the game quits at once.
  auto& store = engine::PreferenceStore::Get();
  // The order matters: the erasure is flushed before quitting is requested, so it does not depend
  // on a flush during shutdown.
  store.DeleteAll();
  store.Save();
  engine::Log::Warning("debug: every save deleted; quitting");
  engine::Application::Quit();
}

void DebugOptions::NextLevel() {
  if (auto* manager = GameManager::Instance()) manager->DebugNextLevel();
}

void DebugOptions::PrevLevel() {
  if (auto* manager = GameManager::Instance()) manager->DebugPrevLevel();
}

void DebugOptions::RestartLevel() {
  if (auto* manager = GameManager::Instance()) manager->Restart();
}

void DebugOptions::OpenAllInStore() {
  if (auto* manager = GameManager::Instance()) manager->DebugOpenStore();
}

int DebugOptions::AddCoins() const { return Saves::SoftCurrency().Value(); }

void DebugOptions::SetAddCoins(int value) {
  // Replaces the balance instead of adding to it: writing 50 over a balance of 200 leaves 50. The
  // getter likewise returns the whole balance.
  Saves::SoftCurrency().SetValue(value);
  OnPropertyChanged.Raise("AddCoins");
}

int DebugOptions::AddBucks() const { return Saves::HardCurrency().Value(); }

void DebugOptions::SetAddBucks(int value) {
  // As with the coins, the value written becomes the new balance.
  Saves::HardCurrency().SetValue(value);
  OnPropertyChanged.Raise("AddBucks");
}

int DebugOptions::TestVibration() const {
  auto* manager = GameManager::Instance();
  return manager && manager->VibrationConfig() ? static_cast<int>(manager->VibrationConfig()->TestVibration()) : 0;
}

void DebugOptions::SetTestVibration(int value) {
  auto* manager = GameManager::Instance();
  // Without a configuration nothing is written, so no change is announced either.
  if (!manager || !manager->VibrationConfig()) return;
  constexpr int LAST_TYPE = static_cast<int>(VibrationType::FastImpact);
  // Clamping keeps the cast within the range ending at FastImpact: -3 becomes 0, and a larger
  // number becomes LAST_TYPE.
  manager->VibrationConfig()->SetTestVibration(static_cast<VibrationType>(std::clamp(value, 0, LAST_TYPE)));
  OnPropertyChanged.Raise("TestVibration");
}

}  // namespace game
