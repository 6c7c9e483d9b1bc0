/*
 * Reads the ad service's settings from a JSON file or a single KEY=VALUE text and writes them back
 * out as JSON. Both inputs end in Apply, which checks each key's type and range, so a file and an
 * override obey the same rules. LoadFile is all or nothing, while Apply on its own keeps the keys
 * it accepted before a bad one. Values set later win, so overrides must be applied after the file.
 */
#include "platform/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"

namespace platform {

namespace {
// Upper limit for both time settings, inclusive; the message in ReadSeconds spells out the same
// number and must change with it.
constexpr double MAX_SECONDS = 600.0;

// Writes `out` only on success, so a rejected value leaves the setting as it was; ReadSeconds does
// the same.
bool ReadBool(const nlohmann::json& v, const std::string& key, bool& out, std::string& error) {
  if (!v.is_boolean()) {
    error = "'" + key + "' must be true or false, got " + engine::ShortName(v.dump());
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool ReadSeconds(const nlohmann::json& v, const std::string& key, double& out, bool allowZero, std::string& error) {
  if (!v.is_number()) {
    error = "'" + key + "' must be a number of seconds, got " + engine::ShortName(v.dump());
    return false;
  }
  const double d = v.get<double>();
  // Written as !(d >= 0.0) so that NaN is refused too. Zero passes for loadLatency but not for
  // duration, which needs a countdown.
  if (!(d >= 0.0) || d > MAX_SECONDS || (!allowZero && d == 0.0)) {
    error = "'" + key + "' must be " + (allowZero ? "from 0" : "above 0") + " to 600 seconds, got " + engine::ShortName(v.dump());
    return false;
  }
  out = d;
  return true;
}
}  // namespace

bool AdSettings::Apply(const nlohmann::json& object, std::string& error) {
  if (!object.is_object()) {
    error = "the ad settings must be a JSON object";
    return false;
  }
  for (const auto& [key, v] : object.items()) {
    bool ok = true;
    if (key == "fill") {
      ok = ReadBool(v, key, fill, error);
    } else if (key == "reward") {
      ok = ReadBool(v, key, reward, error);
    } else if (key == "closeEarly") {
      ok = ReadBool(v, key, closeEarly, error);
    } else if (key == "fail") {
      ok = ReadBool(v, key, fail, error);
    } else if (key == "autoClose") {
      // Read into a local because the setting is an optional: a bad value must not turn unset into
      // false.
      bool b = false;
      ok = ReadBool(v, key, b, error);
      if (ok) autoClose = b;
    } else if (key == "loadLatency") {
      ok = ReadSeconds(v, key, loadLatency, true, error);
    } else if (key == "duration") {
      ok = ReadSeconds(v, key, duration, false, error);
    } else {
      // An unknown key is an error, so a misspelt name is reported instead of being ignored.
      error = "unknown key '" + engine::ShortName(key) +
              "' (expected fill, loadLatency, reward, closeEarly, fail, duration or autoClose)";
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

bool AdSettings::ApplyOverride(const std::string& assignment, std::string& error) {
  const auto eq = assignment.find('=');
  // The split is at the first '=', so later ones belong to the value; an empty key is refused
  // here.
  if (eq == std::string::npos || eq == 0) {
    error = "expected KEY=VALUE, got '" + assignment + "'";
    return false;
  }
  const std::string key = assignment.substr(0, eq);
  const std::string text = assignment.substr(eq + 1);
  nlohmann::json value;
  std::string parseError;
  // JSON is tried first, so true and 0.5 get their real types. Only then are on, yes, off and no
  // taken as booleans. Other words stay strings, which Apply rejects with a message naming the
  // key: duration=fast is "not a number of seconds" there.
  if (!engine::ParseJson(text, engine::SERVICE_JSON.maxDepth, value, parseError)) {
    if (text == "on" || text == "yes") value = true;
    else if (text == "off" || text == "no") value = false;
    else value = text;
  }
  nlohmann::json object = nlohmann::json::object();
  object[key] = value;
  return Apply(object, error);
}

void AdSettings::LoadFile(const std::string& path) {
  constexpr const char* UNCHANGED = "the ad settings stay as they were";
  nlohmann::json object;
  if (!engine::ReadServiceJson(path, object, UNCHANGED)) return;
  // Applied to a copy, because Apply may have changed several settings before it meets a bad key.
  AdSettings copy = *this;
  std::string error;
  if (!copy.Apply(object, error)) {
    engine::Log::Error("{}: {}; {}", path, error, UNCHANGED);
    return;
  }
  *this = copy;
  engine::Log::Info("ad settings read from {}", path);
}

nlohmann::json AdSettings::ToJson() const {
  nlohmann::json j = {{"fill", fill},   {"loadLatency", loadLatency}, {"reward", reward},
                      {"closeEarly", closeEarly}, {"fail", fail}, {"duration", duration}};
  // Unset is written as null, which keeps it distinct from an explicit false; both branches are
  // wrapped so that they have one type.
  j["autoClose"] = autoClose ? nlohmann::json(*autoClose) : nlohmann::json(nullptr);
  return j;
}

}  // namespace platform
