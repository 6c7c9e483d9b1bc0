/*
 * Loads text values from a JSON file once, either inside Initialize or after a countdown in
 * Update, and serves them by key. Fetch fills the map, marks the service ready and leaves a
 * pending flag, which Update turns into the updated event. Without a delay the values can
 * therefore be read as soon as Initialize returns, while the event waits for the next Update.
 */
#include "platform/analytics/DesktopAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"

namespace platform {

DesktopAnalyticsService::DesktopAnalyticsService(std::string dataDir, double fetchDelaySeconds)
    : _dataDir(std::move(dataDir)), _delay(fetchDelaySeconds > 0 ? fetchDelaySeconds : 0.0) {}

void DesktopAnalyticsService::Initialize() {
  // A repeated call is ignored, so it cannot restart the countdown or fetch again.
  if (_initialized) return;
  _initialized = true;
  engine::Log::Info("analytics: initialised (desktop), remote configuration in {:.2f} s", _delay);
  if (_delay <= 0.0) {
    Fetch();
  } else {
    _remaining = _delay;
  }
}

void DesktopAnalyticsService::ReadValues(const std::string& path, const nlohmann::json& root, const char* defaults) {
  if (!root.is_object()) {
    engine::Log::Error("{}: expected a JSON object of key: value; {}", path, defaults);
    return;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      // Taken without dump, which would put quotes around the text. Numbers and booleans have
      // none, so 20 is stored as "20" and true as "true".
      _values[key] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      _values[key] = value.dump();
    } else {
      engine::Log::Warning("{}: '{}' ignored: a remote value is a text, a number or true/false, got {}", path,
                           engine::ShortName(key), engine::ShortName(value.dump()));
    }
  }
  engine::Log::Info("analytics: {} remote values from {}", _values.size(), path);
}

void DesktopAnalyticsService::Fetch() {
  _values.clear();
  const std::string path = _dataDir + "/" + FILE_NAME;
  constexpr const char* DEFAULTS = "remote configuration uses defaults only";
  nlohmann::json root;
  if (engine::ReadServiceJson(path, root, DEFAULTS)) ReadValues(path, root, DEFAULTS);
  // Set even when the file could not be read or was not an object: the map is then empty and each
  // lookup gives the caller's default.
  _ready = true;
  _updatePending = true;
}

std::string DesktopAnalyticsService::GetRemoteValue(const std::string& key, const std::string& defaultValue) const {
  if (!_ready) return defaultValue;
  const auto it = _values.find(key);
  return it == _values.end() ? defaultValue : it->second;
}

void DesktopAnalyticsService::Update(float unscaledDeltaTime) {
  if (_initialized && !_ready) {
    _remaining -= unscaledDeltaTime;
    if (_remaining <= 0.0) Fetch();
  }
  // Raised from the frame rather than from Initialize, so handlers subscribed right after
  // initialising (in the same frame) hear it too.
  if (_updatePending) {
    // Cleared before raising, so each fetch is announced once.
    _updatePending = false;
    _onRemoteConfigUpdated.Raise();
  }
}

void DesktopAnalyticsService::DumpState(nlohmann::json& out) const {
  out["remoteConfig"] = {{"initialized", _initialized}, {"ready", _ready}, {"values", _values}};
}

}  // namespace platform
