#pragma once
// The sheet of debug options the debug options panel shows on its "Options" tab: level
// skipping, store unlocking, deleting every save, the balances and the test vibration. Each
// acts through the game's ordinary operations. One shared instance, made when first used.

#include <string>

#include "engine/events/Event.h"

namespace platform {
class DebugOptionsModel;
}

namespace game {

class DebugOptions {
 public:
  static constexpr const char* TAB = "Options";

  static DebugOptions& Instance();

  // Puts the entries on the panel's model (again: adding replaces entries of the same name).
  void Register(platform::DebugOptionsModel& model);

  // Raised with the entry's name after a property was written.
  engine::Event<const std::string&> OnPropertyChanged;

  static void DeleteSaves();
  static void NextLevel();
  static void PrevLevel();
  static void RestartLevel();
  static void OpenAllInStore();
  int AddCoins() const;
  void SetAddCoins(int value);
  int AddBucks() const;
  void SetAddBucks(int value);
  int TestVibration() const;
  void SetTestVibration(int value);

 private:
  DebugOptions() = default;
};

}  // namespace game
