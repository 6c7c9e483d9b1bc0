#pragma once
// The office game's tutorial overlay, told when the player leaves the office scene.

namespace game {

class IMetaTutorial {
 public:
  virtual ~IMetaTutorial() = default;
  virtual void OnExit() = 0;
};

}  // namespace game
