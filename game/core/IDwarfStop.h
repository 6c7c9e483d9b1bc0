#pragma once
// What stops the player's character when a cannon dwarf leaps at it (the character's movement).

namespace game {

class EnemyComponent;

class IDwarfStop {
 public:
  virtual ~IDwarfStop() = default;
  virtual void StopForDwarf(EnemyComponent* dwarf) = 0;
};

}  // namespace game
