/*
 * Keeps the one current set of sky, ambient and fog values and fills it from a scene's JSON. Apply
 * starts from the defaults each time, so nothing of the previous scene's look carries over.
 */
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonFields.h"

namespace engine {

// The strings are the keys used in scene files, so renaming one breaks the scenes that set it.
void RenderSettingsData::VisitFields(FieldVisitor& v) {
  v("skyTopColor", skyTopColor);
  v("skyHorizonColor", skyHorizonColor);
  v("skyBottomColor", skyBottomColor);
  v("ambientSkyColor", ambientSkyColor);
  v("ambientGroundColor", ambientGroundColor);
  v("ambientIntensity", ambientIntensity);
  v("fog", fog);
  v("fogColor", fogColor);
  v("fogStartDistance", fogStartDistance);
  v("fogEndDistance", fogEndDistance);
}

RenderSettingsData& RenderSettings::current() {
  static RenderSettingsData data;
  return data;
}

void RenderSettings::Reset() { current() = RenderSettingsData{}; }

void RenderSettings::Apply(const nlohmann::json& settings, const std::string& sceneName, std::vector<DataError>& errors) {
  Reset();
  // A scene without render settings is no error: the defaults simply stand.
  if (settings.is_null()) return;
  DataContext context{sceneName, "", "settings.render", &errors};
  if (!settings.is_object()) {
    context.Report("", "expected an object of render settings");
    return;
  }
  JsonFieldReader reader(settings, context, nullptr);
  current().VisitFields(reader);
  reader.CheckUnknownKeys({});
}

}  // namespace engine
