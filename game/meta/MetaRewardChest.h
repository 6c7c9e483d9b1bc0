#pragma once
// The reward chest: while shown, standing in it makes the meta panel offer its bucks for a
// rewarded video. Shown by SetActive it hides itself again after the controller's
// HideChestTime; with `showOnStart` the scene shows it so at the start of every visit in
// which a rewarded video can be shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {
class Collider;
}

namespace game {

class MetaController;
class MetaPanel;
class MetaPlace;

class MetaRewardChest : public engine::Component {
  PLIMSETT_COMPONENT(MetaRewardChest)

 public:
  void SetActive(bool isOn, MetaPlace* metaPlace);
  bool AvatarInside() const { return _inside > 0; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Task HideLater();
  MetaPanel* Panel();

  bool _showOnStart = false;
  engine::Ref<MetaPlace> _metaPlace;
  engine::Ref<MetaPanel> _metaPanel;
  engine::Ref<MetaController> _metaController;
  engine::TaskHandle _timer;
  int _inside = 0;
};

}  // namespace game
