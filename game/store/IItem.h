#pragma once
// Anything the store shows in a cell: an identity and a picture.

#include <string>

namespace game {

class IItem {
 public:
  virtual ~IItem() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& Sprite() const = 0;  // sprite asset path
};

}  // namespace game
