#pragma once
// Sits in the start-up scene and starts the first level once the publisher's facade has
// initialised and the analytics service has its remote configuration.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace game {

class SceneLoader : public engine::Component {
  PLIMSETT_COMPONENT(SceneLoader)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadGameScene();
  engine::Task LoadGameSceneTask();

  engine::Ref<engine::GameObject> _banner;  // hidden until the first level is loaded
  engine::EventHandle _initializedHandle;
  bool _started = false;
};

}  // namespace game
