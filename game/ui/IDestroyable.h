#pragma once

namespace game {

// A panel that is destroyed, not just deactivated, once it has been hidden.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual void Destroy() = 0;
};

}  // namespace game
