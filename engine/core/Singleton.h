#pragma once
// The rule for the game's long-lived services: the first instance survives scene loads;
// a later duplicate destroys itself. Use from Awake:
//
//   void GameManager::Awake() {
//     if (!SingletonAwake(this, _instance)) return;  // a duplicate: already scheduled for destroy
//     ...
//   }
//   static GameManager* Instance() { return _instance.get(); }
//   static inline engine::Ref<GameManager> _instance;

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
bool SingletonAwake(T* self, Ref<T>& instance) {
  if (T* existing = instance.get(); existing && existing != self) {
    Destroy(self->gameObject());
    return false;
  }
  instance.Reset(self);
  DontDestroyOnLoad(self->gameObject());
  return true;
}

}  // namespace engine
