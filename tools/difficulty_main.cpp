// How hard the levels are: the bot plays every level from a store seeded to that level (as a
// player arriving there would), with a few random seeds at a few skills, and the win rate of
// each level at each skill is printed. The expert (skill 1) should win everything, with every
// weapon; lower skills should win less the further the game goes.
//
//   plimsett-difficulty [--skills 0,0.5,1] [--seeds N] [--levels FIRST-LAST] [--jobs J]
//                       [--weapons ID,ID,...] [--content-dir DIR]
//
// Without --weapons the bot holds the weapon of a first start; with it, every skill plays
// every level once per weapon (store item ids), one column each.
//
// Levels count from 1 (build index 2). Each play runs in a child process of its own (the
// engine is one per process), up to J at a time. Exit status 1 when the expert lost a level.

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"
#include "game/autoplay/AutoplayBots.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"

namespace fs = std::filesystem;

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int MAX_FRAMES = 60 * 60 * 10;  // ten minutes of game time: a level that long is stuck

enum class Outcome { Won = 0, Lost = 1, Unfinished = 2, Failed = 3 };

struct Play {
  int level = 1;  // 1-based
  float skill = 1.0f;
  std::string weapon;  // store item id in the hand; empty: the first start's
  uint64_t seed = 1;
  pid_t pid = -1;
  Outcome outcome = Outcome::Failed;
};

// In the child: one level, from a store that has completed the levels before it.
Outcome PlayOnce(const Play& p, const std::string& contentDir) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const fs::path dir = fs::temp_directory_path() / fmt::format("plimsett-difficulty-{}", getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  Outcome outcome = Outcome::Unfinished;
  {
    engine::EngineConfig config;
    config.dataDir = dir.string();
    config.seed = p.seed;
    config.headless = true;
    config.deterministicLoading = true;
    if (!contentDir.empty()) config.contentDir = contentDir;
    engine::Engine engine(config);
    platform::DesktopServices::Install(platform::DesktopServicesOptions::FromApplication());
    game::Saves::LevelComplete().SetValue(p.level - 1);
    if (!p.weapon.empty()) {
      // The first start would put the first weapon in the hand: it is over before the game starts.
      (void)game::Saves::IsFirstApplicationStart();
      game::Saves::SelectedStoreItem().SetValue(p.weapon);
    }
    game::AutoPlayer::Options options;
    options.levels = 1;
    options.skill = game::BotSkill{p.skill};
    options.seed = p.seed;
    // With the office bot: from level 20 on the office's tutorial opens after a win.
    const game::AutoPlayer* bot = &game::AddAutoplayBots(engine, options, false);
    if (!engine.scenes().LoadBuildList()) return Outcome::Failed;
    engine.scenes().LoadScene(0);
    for (int f = 0; f < MAX_FRAMES && !engine::Application::isQuitRequested(); ++f) engine.Tick(DT);
    if (bot->wins() > 0) outcome = Outcome::Won;
    else if (bot->losses() > 0) outcome = Outcome::Lost;
    platform::Services::Reset();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return outcome;
}

std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

std::vector<float> ParseSkills(const std::string& s) {
  std::vector<float> out;
  for (const std::string& part : SplitList(s)) out.push_back(std::stof(part));
  return out;
}

// A column of the table: one skill holding one weapon.
struct Column {
  float skill;
  std::string weapon;
  std::string Title() const {
    return weapon.empty() ? fmt::format("skill {:.2g}", skill) : fmt::format("{:.2g} w{}", skill, weapon);
  }
};

// The level's name and what it holds, read from its scene: enemy kinds and hazard prefabs.
struct LevelInfo {
  std::string name;
  std::set<std::string> kinds;
};

void Describe(const nlohmann::json& scene, LevelInfo& info) {
  info.name = scene.value("name", "");
  static const std::map<std::string, std::string> hazards = {
      {"GlassPane", "glass pane"},  {"GlassFloor", "glass floor"}, {"SwingDoor", "swing door"},
      {"PolisherEnemy", "polisher (deadly touch)"}, {"LooseCoins", "coins"}};
  for (const auto& o : scene.value("objects", nlohmann::json::array())) {
    const std::string prefab = o.value("prefab", "");
    if (prefab.rfind("Loose", 0) == 0) info.kinds.insert("loose office objects");
    if (prefab.rfind("Shatter", 0) == 0) info.kinds.insert("objects that shatter");
    if (auto it = hazards.find(prefab); it != hazards.end()) info.kinds.insert(it->second);
    for (const auto& c : o.value("components", nlohmann::json::array()))
      for (const auto& pack : c.value("enemyPacks", nlohmann::json::array()))
        for (const auto& e : pack.value("enemies", nlohmann::json::array())) {
          const std::string kind = e.value("type", "");
          info.kinds.insert(kind);
          if (kind == "Throw") info.kinds.insert("cracked cups");
        }
  }
}

LevelInfo ReadLevel(const std::string& contentDir, int level) {
  LevelInfo info;
  const fs::path file = fs::path(contentDir) / "scenes" / fmt::format("level_{:02}.json", level + 1);
  // Only labels for the report: a scene the game's loader refuses is reported by the run itself.
  nlohmann::json scene;
  std::string error;
  if (engine::ReadJsonFile(file.string(), engine::CONTENT_JSON, scene, error) != engine::ReadStatus::Ok) return info;
  try {
    Describe(scene, info);
  } catch (const nlohmann::json::exception&) {  // a value of another type than a sound scene's
  }
  return info;
}

int Usage() {
  std::fprintf(stderr,
               "usage: plimsett-difficulty [--skills 0,0.5,1] [--seeds N] [--levels FIRST-LAST] [--jobs J]\n"
               "                           [--weapons ID,ID,...] [--content-dir DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<float> skills = {0.0f, 0.5f, 1.0f};
  int seeds = 3, first = 1, last = game::LEVEL_SCENE_COUNT, jobs = 4;
  std::vector<std::string> weapons;
  std::string contentDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string v = argv[++i];
    try {
      if (a == "--skills") skills = ParseSkills(v);
      else if (a == "--seeds") seeds = std::stoi(v);
      else if (a == "--jobs") jobs = std::max(1, std::stoi(v));
      else if (a == "--content-dir") contentDir = v;
      else if (a == "--weapons") weapons = SplitList(v);
      else if (a == "--levels" && v.find('-') != std::string::npos) {
        first = std::stoi(v.substr(0, v.find('-')));
        last = std::stoi(v.substr(v.find('-') + 1));
      } else {
        return Usage();
      }
    } catch (...) {
      return Usage();
    }
  }
  if (skills.empty() || seeds < 1 || first < 1 || last > game::LEVEL_SCENE_COUNT || first > last) return Usage();
  if (contentDir.empty()) {
    const char* env = std::getenv("PLIMSETT_CONTENT_DIR");
    contentDir = env && *env ? env : PLIMSETT_DEFAULT_CONTENT_DIR;
  }

  std::vector<Column> columns;
  for (float skill : skills) {
    if (weapons.empty()) columns.push_back(Column{skill, ""});
    for (const std::string& weapon : weapons) columns.push_back(Column{skill, weapon});
  }
  std::vector<Play> plays;
  for (int level = first; level <= last; ++level)
    for (const Column& c : columns)
      for (int s = 1; s <= seeds; ++s) plays.push_back(Play{level, c.skill, c.weapon, static_cast<uint64_t>(s)});

  // Up to `jobs` children at a time; each reports through its exit status.
  size_t next = 0, running = 0, done = 0;
  std::map<pid_t, size_t> byPid;
  while (done < plays.size()) {
    while (running < static_cast<size_t>(jobs) && next < plays.size()) {
      std::fflush(stdout);
      const pid_t pid = fork();
      if (pid == 0) _exit(static_cast<int>(PlayOnce(plays[next], contentDir)));
      if (pid < 0) {
        std::perror("fork");
        return 2;
      }
      byPid[pid] = next++;
      ++running;
    }
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid < 0) break;
    Play& p = plays[byPid[pid]];
    p.outcome = WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : Outcome::Failed;
    --running;
    ++done;
    std::fprintf(stderr, "\r%zu/%zu plays", done, plays.size());
  }
  std::fprintf(stderr, "\n");

  // The table: one row per level, one column per skill, wins out of seeds.
  std::printf("%-5s %-32s", "level", "");
  for (const Column& c : columns) std::printf(" %-10s", c.Title().c_str());
  std::printf("\n");
  std::vector<int> totals(columns.size(), 0);
  bool expertLost = false;
  std::map<std::string, int> firstSeen;
  for (int level = first; level <= last; ++level) {
    const LevelInfo info = ReadLevel(contentDir, level);
    for (const std::string& k : info.kinds) firstSeen.emplace(k, level);
    std::printf("%-5d %-32.32s", level, info.name.c_str());
    for (size_t k = 0; k < columns.size(); ++k) {
      int wins = 0, unfinished = 0;
      for (const Play& p : plays)
        if (p.level == level && p.skill == columns[k].skill && p.weapon == columns[k].weapon) {
          wins += p.outcome == Outcome::Won;
          unfinished += p.outcome == Outcome::Unfinished || p.outcome == Outcome::Failed;
        }
      totals[k] += wins;
      if (columns[k].skill >= 1.0f && wins < seeds) expertLost = true;
      std::printf(" %4.0f%%%s     ", 100.0 * wins / seeds, unfinished ? "?" : " ");
    }
    std::printf("\n");
  }
  std::printf("%-5s %-32s", "all", "");
  const int levels = last - first + 1;
  for (int t : totals) std::printf(" %4.0f%%      ", 100.0 * t / (levels * seeds));
  std::printf("\n\nfirst level of each enemy kind and hazard:\n");
  for (const auto& [kind, level] : firstSeen) std::printf("  %-26s level %d\n", kind.c_str(), level);
  if (expertLost) std::printf("\nthe expert lost a level\n");
  return expertLost ? 1 : 0;
}
