#pragma once
// The office scene's controller: restores which places are bought, gives every place its
// state, carries out purchases (paid with bucks, or free after a rewarded video), opens the
// next section when the current one is complete, pays the reward chest, counts the visit's
// time and purchases for analytics, and leaves the office.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/meta/MetaPlaceItem.h"

namespace engine {
class Transform;
}

namespace game {

class MetaPlace;
class MetaPlayer;

class MetaController : public engine::Component {
  PLIMSETT_COMPONENT(MetaController)

 public:
  float TimeForAction() const { return _timeForAction; }
  float HideChestTime() const { return _hideChestTime; }
  game::MetaPlayer* MetaPlayer() const { return _metaPlayer.get(); }
  const std::vector<MetaPlaceSection>& Sections() const { return _sections; }
  // Seconds spent in the office during this visit (scaled time), places bought during it.
  float VisitTime() const { return _timer; }
  int BuildCount() const { return _buildCount; }

  // Starts the purchase and returns at once: the avatar's purchase animation, then the
  // price (unless `isFree`), the place bought, the next section opened when this one is done.
  void Buy(MetaPlace* metaPlace, bool isFree);
  // Pays the reward chest's bucks for the current section.
  void OnRewardBucks();
  // Leaves the office: `isDoor` when the avatar walked out, false for the close button.
  void DoExit(bool isDoor);
  void OpenSection();
  // The first place of the first section, where the tutorial points.
  engine::Transform* GetTutorialPoint() const;
  void Init();
  void Setup();
  // The building assembled in code (tests, tools): set before the controller wakes.
  void SetSections(std::vector<MetaPlaceSection> sections) { _sections = std::move(sections); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task BuySequence(engine::Ref<MetaPlace> place, bool isFree);
  MetaPlaceItem* ItemOf(const MetaPlace* place);
  // The section whose chest reward is paid: the current one, the last once all are done.
  const MetaPlaceSection* RewardSection() const;

  float _timeForAction = 3.0f;  // seconds in a purchase or chest trigger before it fires
  float _hideChestTime = 30.0f;  // seconds the reward chest stays shown
  std::vector<MetaPlaceSection> _sections;
  engine::Ref<game::MetaPlayer> _metaPlayer;
  float _timer = 0.0f;
  int _buildCount = 0;
  bool _exited = false;
};

}  // namespace game
