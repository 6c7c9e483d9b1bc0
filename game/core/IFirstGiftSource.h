#pragma once
// Where the first gift of a fresh installation comes from: the weapons configuration picks
// the id of a random weapon that is not a hard one.

#include <string>

namespace game {

class IFirstGiftSource {
 public:
  virtual ~IFirstGiftSource() = default;
  virtual std::string GetFirstGift() const = 0;
};

}  // namespace game
