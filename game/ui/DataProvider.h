#pragma once

#include <any>
#include <utility>
#include <vector>

#include "game/ui/IDataProvider.h"

namespace game {

// Any number of values; GetData<T> returns the first one that is a T.
class DataProvider final : public IDataProvider {
 public:
  template <class... A>
  explicit DataProvider(A&&... values) {
    (_data.emplace_back(std::forward<A>(values)), ...);
  }

 protected:
  const std::any* Find(Match match) const override {
    for (const auto& d : _data)
      if (match(d)) return &d;
    return nullptr;
  }

 private:
  std::vector<std::any> _data;
};

}  // namespace game
