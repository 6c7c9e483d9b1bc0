#include "game/diagnostics/AdaptiveQualitySettingFPS.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
constexpr float STEP_AT_60FPS = 0.5f;      // frames per second the estimate moves per 60 fps frame
constexpr float PAUSE_BETWEEN = 0.01f;     // seconds of scaled time between samples
constexpr float FPS_NUMERATOR = 1.0000199f;
}  // namespace

void AdaptiveQualitySettingFPS::VisitFields(engine::FieldVisitor& v) {
  v("_lenghtMeasur", _lenghtMeasur);
  v("_averageFPS", _averageFPS);
}

void AdaptiveQualitySettingFPS::Start() { OnTapToPlay(); }

void AdaptiveQualitySettingFPS::OnTapToPlay() {
  if (!GameManager::Instance() || _measuring) return;
  auto& store = engine::PreferenceStore::Get();
  if (!store.HasKey(KEY)) {
    _measuring = engine::StartSequence(*this, MeasurFPS());
    return;
  }
  ApplayQualitySetting(store.GetFloat(KEY) > AVERAGE_TARGET_FPS ? 1 : 0);
  SetEnabled(false);
}

engine::Task AdaptiveQualitySettingFPS::MeasurFPS() {
  float t = 0.0f;
  float average = _averageFPS;
  while (t < _lenghtMeasur) {
    // Real frame time: slow motion or a paused window says nothing about the device.
    const float dt = engine::Time::unscaledDeltaTime();
    if (dt > 0.0f) {
      const float fps = FPS_NUMERATOR / dt;
      const float step = STEP_AT_60FPS * (dt / TIME_60FPS);
      average += average < fps ? step : -step;  // a tie lowers the estimate
      _averageFPS = average;
      t += dt;
    }
    co_await engine::Delay(PAUSE_BETWEEN);
  }
  Finish(average);
}

void AdaptiveQualitySettingFPS::Finish(float averageFPS) {
  auto& store = engine::PreferenceStore::Get();
  store.SetFloat(KEY, averageFPS);
  store.Save();
  engine::Log::Info("frame rate measured: {:.1f} per second, shadows {}", averageFPS,
                    averageFPS > AVERAGE_TARGET_FPS ? "on" : "off");
  ApplayQualitySetting(averageFPS > AVERAGE_TARGET_FPS ? 1 : 0);
  _measuring = {};
  SetEnabled(false);
}

void AdaptiveQualitySettingFPS::ApplayQualitySetting(int qualityLevel) {
  // A scene without a light has nothing to switch.
  auto* light = engine::FindObjectOfType<engine::Light>();
  if (!light) return;
  light->shadows = qualityLevel != 0 ? engine::LightShadows::Hard : engine::LightShadows::None;
}

PLIMSETT_REGISTER_COMPONENT(AdaptiveQualitySettingFPS)

}  // namespace game
