#pragma once

namespace game {

class IDataProvider;

// A panel's component that takes the data handed to UI::Open.
class IDataConsumer {
 public:
  virtual ~IDataConsumer() = default;
  virtual void SetData(const IDataProvider& dataProvider) = 0;
};

}  // namespace game
