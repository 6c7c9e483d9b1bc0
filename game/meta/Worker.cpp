/*
 * Ties a worker to its animator: Awake fetches it and lets the clip event "ChooseAnimation" call
 * the subclass's pick, which answers through Trigger and ResetTrigger.
 */
#include "game/meta/Worker.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void Worker::Awake() {
  _animationController = GetComponent<engine::Animator>();
  OnClipEvent("ChooseAnimation", [this] { ChooseAnimation(); });
}

void Worker::Trigger(const char* name) {
  if (_animationController) _animationController->SetTrigger(name);
}

void Worker::ResetTrigger(const char* name) {
  if (_animationController) _animationController->ResetTrigger(name);
}

void Worker::OnClipEvent(const char* function, std::function<void()> handler) {
  // Without an animator the handler is dropped, not kept for later, so subclasses register only
  // after Worker::Awake.
  if (auto* animator = _animationController.get())
    animator->RegisterEvent(function, this, [handler = std::move(handler)](const engine::AnimationEvent&) { handler(); });
}

}  // namespace game
