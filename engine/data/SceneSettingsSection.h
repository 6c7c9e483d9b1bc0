#pragma once
// Reads one section of a scene's "settings" object (e.g. "physics", "navigation") into a
// settings record with VisitFields and Validate. A missing section gives the defaults; a
// section that is not an object, has unknown keys, fields of the wrong type or values its
// record refuses is reported (every fault at once) and gives the defaults whole, so a scene
// never runs on half-read settings.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonFields.h"

namespace engine {

template <class Settings>
Settings ReadSceneSettingsSection(const nlohmann::json& sceneSettings, const std::string& section,
                                  const DataContext& context) {
  Settings defaults;
  if (!sceneSettings.is_object()) return defaults;
  auto it = sceneSettings.find(section);
  if (it == sceneSettings.end()) return defaults;
  DataContext ctx = context;
  ctx.component = "settings." + section;
  if (!it->is_object()) {
    ctx.Report("", "expected an object of " + section + " settings");
    return defaults;
  }
  Settings read = defaults;
  std::vector<DataError> local;
  DataContext readCtx = ctx;
  readCtx.errors = &local;
  JsonFieldReader reader(*it, readCtx, nullptr);
  read.VisitFields(reader);
  reader.CheckUnknownKeys({});
  const bool valid = read.Validate(readCtx);
  if (context.errors) context.errors->insert(context.errors->end(), local.begin(), local.end());
  return local.empty() && valid ? read : defaults;
}

}  // namespace engine
