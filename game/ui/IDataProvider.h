#pragma once
// Data handed to a panel when it opens.

#include <any>

namespace game {

class IDataProvider {
 public:
  virtual ~IDataProvider() = default;
  // The first held value of type T, or null.
  template <class T>
  const T* GetData() const {
    const std::any* found = Find([](const std::any& a) { return std::any_cast<T>(&a) != nullptr; });
    return found ? std::any_cast<T>(found) : nullptr;
  }

 protected:
  using Match = bool (*)(const std::any&);
  virtual const std::any* Find(Match match) const = 0;
};

}  // namespace game
