// Steps the installed platform services at their points of the frame and routes the
// engine's URL requests to the platform's opener.

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/time/Time.h"
#include "platform/PlatformService.h"
#include "platform/Services.h"
#include "platform/url/UrlOpener.h"

namespace platform {

class PlatformServicesSystem final : public engine::EngineSystem {
 public:
  PlatformServicesSystem() {
    // Desktop services made on first use belonged to the previous engine's data directory.
    Services::DropDefaults();
    engine::Application::SetUrlOpener([](const std::string& url) { return Services::Url().Open(url); });
  }
  // Desktop services made on first use go with the engine that used them.
  ~PlatformServicesSystem() override { Services::DropDefaults(); }
  const char* SystemName() const override { return "PlatformServices"; }

  void OnInput() override {
    Services::ForEach([](PlatformService& s) { s.OnInput(); });
  }
  void OnUpdateDone() override {
    const float dt = engine::Time::unscaledDeltaTime();
    Services::ForEach([dt](PlatformService& s) { s.Update(dt); });
  }
  void OnLateUpdateDone() override {
    Services::ForEach([](PlatformService& s) { s.SubmitOverlays(); });
  }
  void OnFrameEnd() override {
    Services::ForEach([](PlatformService& s) { s.OnFrameEnd(); });
  }
  void OnDumpState(nlohmann::json& state) override {
    nlohmann::json services = nlohmann::json::object();
    Services::ForEach([&services](const PlatformService& s) { s.DumpState(services); });
    state["services"] = std::move(services);
  }
};

}  // namespace platform

namespace {
using PlatformServicesSystem = platform::PlatformServicesSystem;
}
PLIMSETT_REGISTER_SYSTEM(PlatformServicesSystem, 650)
