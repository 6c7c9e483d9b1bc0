#pragma once
// A full-screen view that the panel manager opens by identifier.

#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class IPanel {
 public:
  virtual ~IPanel() = default;
  virtual int Id() const = 0;
  virtual bool ReleaseOnDestroy() const = 0;
  virtual void SetReleaseOnDestroy(bool release) = 0;
  virtual engine::Event<IPanel&>& OnDestroyInvoke() = 0;
  // Starts showing; the returned sequence runs on the panel's own component.
  virtual engine::Task Show() = 0;
  virtual engine::Task Hide() = 0;
  // The component implementing the panel (its object is the panel's object).
  virtual engine::Component& PanelComponent() = 0;
  template <class T>
  T* GetComponent();
};

}  // namespace game

#include "engine/core/GameObject.h"

template <class T>
T* game::IPanel::GetComponent() {
  return PanelComponent().gameObject()->GetComponent<T>();
}
