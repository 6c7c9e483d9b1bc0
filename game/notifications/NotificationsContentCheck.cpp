// Content check of the daily notification pools in the start-up scene: a pool to draw from,
// a series of at most a year, a real time of day, no empty title or text, and no emoji code
// the game does not know (it would reach the player as ":typo:").

#include <fmt/format.h>

#include <filesystem>
#include <regex>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/SceneBuilder.h"
#include "game/notifications/NotificationsController.h"

namespace game {
namespace {

void CheckController(const NotificationsController& c, const std::string& file, engine::ValidationReport& report) {
  const std::string path = c.gameObject()->path();
  auto fault = [&](const std::string& field, const std::string& message) {
    report.errors.push_back(engine::DataError{file, path, "NotificationsController", field, message});
  };
  if (c.RepeatListTimes() > 0 && c.Pool().empty()) fault("_notifications", "no messages to schedule");
  if (c.RepeatListTimes() > NotificationsController::MAX_DAYS)
    fault("_repeatListTimes", fmt::format("{} days is more than a series holds ({})", c.RepeatListTimes(),
                                          NotificationsController::MAX_DAYS));
  if (c.Hour() < 0 || c.Hour() > 23) fault("_hour", fmt::format("{} is not an hour of the day (0 to 23)", c.Hour()));
  if (c.Minute() < 0 || c.Minute() > 59) fault("_minute", fmt::format("{} is not a minute (0 to 59)", c.Minute()));
  static const std::regex leftover(":[A-Za-z0-9_-]+:");
  for (size_t i = 0; i < c.Pool().size(); ++i) {
    const NotificationItem& item = c.Pool()[i];
    const std::string at = fmt::format("_notifications[{}]", i);
    if (item._title.empty()) fault(at + "._title", "empty title");
    if (item._text.empty()) fault(at + "._text", "empty text");
    std::smatch m;
    const std::string title = item.Title(), text = item.Text();
    if (std::regex_search(title, m, leftover)) fault(at + "._title", "unknown emoji code " + m.str());
    if (std::regex_search(text, m, leftover)) fault(at + "._text", "unknown emoji code " + m.str());
  }
}

void CheckNotifications(engine::ValidationReport& report) {
  namespace fs = std::filesystem;
  const std::string rel = "scenes/startup.json";
  const fs::path file = fs::path(engine::Application::contentPath()) / rel;
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  auto scene = engine::World::Get().NewScene("startup", -1, rel);
  std::vector<engine::DataError> buildErrors;  // already reported by the scene pass
  if (engine::BuildScene(engine::ParseDocumentFile(file.string(), rel), *scene, buildErrors)) {
    for (engine::GameObject* root : scene->GetRootGameObjects())
      for (const auto* c : root->GetComponentsInChildren<NotificationsController>(true)) CheckController(*c, rel, report);
  }
  engine::World::Get().DiscardScene(std::move(scene));
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("notifications", CheckNotifications)

}  // namespace game
