#pragma once
// The office staff of a bought place. Seated workers pick their next idle animation each
// time their clip's timeline calls ChooseAnimation; what they pick is their kind's affair.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace game {

class Worker : public engine::Component {
 public:
  // Called by the animation timeline (the "ChooseAnimation" clip event).
  virtual void ChooseAnimation() = 0;
  engine::Animator* Animation() const { return _animationController.get(); }

  void Awake() override;

 protected:
  void Trigger(const char* name);
  void ResetTrigger(const char* name);
  // Runs `handler` for the named event of this worker's clips.
  void OnClipEvent(const char* function, std::function<void()> handler);

  engine::Ref<engine::Animator> _animationController;
};

}  // namespace game
