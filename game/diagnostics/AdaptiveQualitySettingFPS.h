#pragma once
// Decides once per installation whether the device is fast enough for real-time shadows.
// The first run measures a smoothed frame rate for a few seconds and stores it; every later
// scene load applies the stored verdict at once. Sits on the level's light.
//
// The frame durations are real (unscaled) time: the measured frame times of windowed play,
// and the fixed frame time of a headless run (a run at a lower frame rate is a slow device).

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace game {

class AdaptiveQualitySettingFPS : public engine::Component {
  PLIMSETT_COMPONENT(AdaptiveQualitySettingFPS)

 public:
  static constexpr const char* KEY = "AVERAGE_FPS";
  static constexpr float TIME_60FPS = 0.016667f;        // seconds: one frame at 60 per second
  static constexpr float AVERAGE_TARGET_FPS = 25.0f;    // strictly above: shadows on

  void OnTapToPlay();
  // Shadows of the scene's first light: hard when `qualityLevel` is non-zero, none when zero.
  static void ApplayQualitySetting(int qualityLevel);

  float AverageFPS() const { return _averageFPS; }
  bool IsMeasuring() const { return static_cast<bool>(_measuring); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  engine::Task MeasurFPS();
  void Finish(float averageFPS);

  float _lenghtMeasur = 4.0f;  // seconds of measurement
  float _averageFPS = 15.0f;   // frames per second, the running estimate
  engine::TaskHandle _measuring;
};

}  // namespace game
