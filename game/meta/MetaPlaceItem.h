#pragma once
// The building's configuration as the office scene sets it on MetaController: sections of
// places, each place with its price, what its money point earns and how big its stack is.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Fields.h"

namespace game {

class MetaPlace;

// Size of a place's money stack, in bills.
struct MoneySize {
  int zCount = 5;  // rows, towards -z
  int xCount = 2;  // bills along a row
  int yCount = 8;  // layers

  int ZCount() const { return zCount; }
  int XCount() const { return xCount; }
  int YCount() const { return yCount; }
  int Total() const { return zCount * xCount * yCount; }

  void VisitFields(engine::FieldVisitor& v) {
    v("zCount", zCount);
    v("xCount", xCount);
    v("yCount", yCount);
  }
};

struct MetaPlaceItem {
  engine::Ref<MetaPlace> metaPlace;
  int priceToOpen = 0;     // bucks
  int maxProfitValue = 0;  // bucks a full money stack pays
  int maxTimeValue = 0;    // seconds a money stack takes to fill
  ::game::MoneySize moneySize;

  // Run time only.
  bool IsOpen = false;  // bought
  std::string Id;       // "12": section 1, place 2; names the place and its money point's key

  // Prefix of the key under which the place is stored as bought. The bare id would collide
  // with the store's own keys: a store item with the id "11" marks itself registered by
  // storing 1 under "11", which would read as place 11 bought.
  static constexpr const char* SAVE_KEY = "MetaPlace";
  std::string StoreKey() const { return SAVE_KEY + Id; }

  MetaPlace* Place() const { return metaPlace.get(); }
  int PriceToOpen() const { return priceToOpen; }
  int MaxProfitValue() const { return maxProfitValue; }
  int MaxTimeValue() const { return maxTimeValue; }
  const ::game::MoneySize& MoneySize() const { return moneySize; }

  // Sets Id and reads whether the place was bought (1 stored under StoreKey(); anything else,
  // or nothing, is not bought).
  void Init(const std::string& id);
  // Marks the place bought and stores it.
  void Buy();

  // Section index then place index, no separator: section 1, place 2 -> "12".
  static std::string MakeId(int section, int place);

  void VisitFields(engine::FieldVisitor& v);
};

struct MetaPlaceSection {
  int rewardBucksCount = 1000;  // what the reward chest pays while this section is current
  std::vector<MetaPlaceItem> section;

  int RewardBucksCount() const { return rewardBucksCount; }
  std::vector<MetaPlaceItem>& Section() { return section; }
  const std::vector<MetaPlaceItem>& Section() const { return section; }
  // Every place of the section becomes buyable.
  void OpenSection();

  void VisitFields(engine::FieldVisitor& v) {
    v("rewardBucksCount", rewardBucksCount);
    v("section", section);
  }
};

}  // namespace game
