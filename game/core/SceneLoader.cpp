#include "engine/data/ComponentRegistry.h"
#include "game/core/SceneLoader.h"

#include "engine/data/RefField.h"
#include "game/core/GameManager.h"
#include "game/core/IAdvertisingAdapter.h"
#include "platform/Services.h"
#include "platform/ads/PublisherFacade.h"
#include "platform/analytics/AnalyticsService.h"

namespace game {

void SceneLoader::VisitFields(engine::FieldVisitor& v) { v("banner", _banner); }

void SceneLoader::Awake() {
  if (_banner) _banner->SetActive(false);
  _initializedHandle = platform::Services::Publisher().OnInitialized().Subscribe([this] { LoadGameScene(); });
}

void SceneLoader::Start() {
  // The facade may have initialised before this scene was loaded: its event is gone then.
  // Checked once the scene's other components (the game manager) have started.
  if (platform::Services::Publisher().IsInitialized()) LoadGameScene();
}

void SceneLoader::OnDestroy() {
  if (_initializedHandle)
    platform::Services::Publisher().OnInitialized().Unsubscribe(_initializedHandle);
  _initializedHandle = {};
}

void SceneLoader::LoadGameScene() {
  if (_started) return;  // one first level per run, however often the facade reports
  _started = true;
  engine::RunTask(LoadGameSceneTask(), engine::DestroyToken(*this));
}

engine::Task SceneLoader::LoadGameSceneTask() {
  if (!platform::Services::Analytics().IsRemoteConfigReady()) {
    // Named: a temporary inside a co_await operand is destroyed twice by GCC 12.
    auto ready = engine::WaitUntil([] { return platform::Services::Analytics().IsRemoteConfigReady(); });
    co_await ready;
  }
  if (auto* manager = GameManager::Instance()) manager->LoadFirstLevel();
  if (_banner) _banner->SetActive(true);
  if (auto* ads = engine::FindObjectOfType<IAdvertisingAdapter>()) ads->LoadBanner();
}

PLIMSETT_REGISTER_COMPONENT(SceneLoader)

}  // namespace game
