#pragma once
// The button that opens the weapon store; the debug tools open the store through it.

namespace game {

class IStoreOpener {
 public:
  virtual ~IStoreOpener() = default;
  virtual void OpenStore() = 0;
};

}  // namespace game
