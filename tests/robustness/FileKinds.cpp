/*
 * Holds the table of file kinds that the robustness tests damage, and the context in which damaged
 * files are loaded. For each kind one function supplies intact bytes, Place puts a damaged variant
 * where the engine or a service looks for it, the kind's loader reads it through the ordinary
 * code, and Restore puts things back. A loader reports whether the file was loaded, refused or
 * replaced by a fallback, and whether that was sound: a refusal or fallback usually has to come
 * with an error that names the file.
 */
#include "tests/robustness/FileKinds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/WindowSizeMemory.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneBuilder.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Font.h"
#include "game/core/Serializer.h"
#include "platform/ads/AdSettings.h"
#include "platform/analytics/AnalyticsEventLine.h"
#include "platform/analytics/DesktopAnalyticsService.h"
#include "platform/analytics/DesktopEventAnalytics.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "tools/ToolFiles.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelScene.h"
#include "tools/officegen/OfficeDescription.h"
#include "tools/officegen/OfficeScene.h"

namespace robustness {

namespace fs = std::filesystem;
using testing_support::LogCapture;

namespace {

// ---- helpers ----------------------------------------------------------------------------

std::string ShippedContent() {
  const char* env = std::getenv("PLIMSETT_CONTENT_DIR");
  return env && *env ? env : PLIMSETT_DEFAULT_CONTENT_DIR;
}

std::string ReadBytes(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error, so a mistyped path in the
  // table shows up only as a source of no bytes.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<Source> ContentFiles(const std::vector<std::string>& relatives) {
  std::vector<Source> out;
  for (const auto& r : relatives) out.push_back({r, ReadBytes(ShippedContent() + "/" + r)});
  return out;
}

std::vector<std::string> FilesIn(const std::string& relativeDir, const std::string& extension, size_t most = 100) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(ShippedContent() + "/" + relativeDir))
    if (e.is_regular_file() && e.path().extension() == extension)
      files.push_back(fs::relative(e.path(), ShippedContent()).generic_string());
  // Directory order is unspecified. Sorting before the cut lets the limit pick the same files each
  // time.
  std::sort(files.begin(), files.end());
  if (files.size() > most) files.resize(most);
  return files;
}

bool Named(const std::vector<engine::DataError>& errors, const std::string& file) {
  return std::any_of(errors.begin(), errors.end(), [&](const engine::DataError& e) { return e.file == file; });
}

LoadResult Refused(bool sound, const std::string& detail) { return {Outcome::Refused, sound, sound ? "" : detail}; }

// A fallback is sound with exactly one error line, and it names the file.
LoadResult Fallback(const LogCapture& errors, const std::string& name, bool alsoSound = true) {
  // With two error lines the result is unsound, and the detail reads "2 error lines" followed by
  // both messages, each cut to 300 characters. alsoSound lets a loader add a condition of its own.
  const bool sound = errors.count() == 1 && errors.Contains(name) && alsoSound;
  std::string detail;
  if (!sound) {
    detail = fmt::format("{} error lines", errors.count());
    for (const auto& m : errors.messages()) detail += "\n  " + m.substr(0, 300);
  }
  return {Outcome::Fallback, sound, detail};
}

void RemoveAll(const std::string& path) {
  // A link is removed and its target stays, which matters because the mirror links to the shipped
  // files. With the error code a failed removal is ignored instead of throwing.
  std::error_code ec;
  fs::remove_all(path, ec);
}

// ---- content loaders --------------------------------------------------------------------

// Frames an accepted scene plays: its objects wake, start and update with the damaged values.
constexpr int PLAYED_FRAMES = 10;

// Through the scene manager, as the game loads a scene by build index: parsed on a worker,
// built, baked, activated, and played for a few frames.
LoadResult LoadScene(KindContext& ctx, const Source& s) {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  if (scenes.sceneCountInBuildSettings() == 0) scenes.LoadBuildList();
  int index = -1;
  for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i)
    if (scenes.ScenePath(i) == s.relative) index = i;
  // Unsound, because a source outside the build list never gets as far as being loaded and so
  // tests nothing.
  if (index < 0) return {Outcome::Refused, false, s.relative + " is not in the build list"};
  auto load = scenes.LoadScene(index);
  // The bound turns a load that hangs into a reported failure instead of a test that never ends.
  for (int frame = 0; frame < 5 && !load->isDone(); ++frame) engine::Engine::Get().Tick(1.0 / 60.0);
  if (!load->isDone()) return {Outcome::Loaded, false, "the load did not end within 5 frames"};
  if (load->failed()) return Refused(Named(load->errors(), s.relative), engine::JoinErrors(load->errors()).substr(0, 600));
  for (int frame = 0; frame < PLAYED_FRAMES; ++frame) engine::Engine::Get().Tick(1.0 / 60.0);
  // What the scene started (singletons kept across loads, a level preloaded and held back)
  // must not reach the next mutant.
  ctx.Restart();
  return {};
}

LoadResult LoadBuildList(KindContext&, const Source& s) {
  LogCapture errors(2);
  if (engine::SceneManager::Get().LoadBuildList()) return {};
  return Refused(errors.Contains(s.relative), fmt::format("{} error lines", errors.count()));
}

// Settings assets, materials, clips, controllers: read again through the asset database.
LoadResult LoadAsset(KindContext&, const Source& s) {
  // Cleared before, so that the damaged bytes are read and not an asset cached earlier, and
  // cleared after, so that this asset does not stay for later loads.
  engine::AssetDatabase::ClearCache();
  std::string error;
  auto asset = engine::AssetDatabase::Load(s.relative, error);
  engine::AssetDatabase::ClearCache();
  if (asset) return {};
  return Refused(error.find(s.relative) != std::string::npos, error.substr(0, 600));
}

LoadResult LoadPrefab(KindContext&, const Source& s) {
  std::vector<engine::DataError> errors;
  engine::GameObject* made = engine::PrefabLibrary::Get(fs::path(s.relative).stem().string(), errors);
  if (made) {
    engine::World::Get().DestroyImmediate(made);
    // Without this, the next variant under the same name could be answered from the template of
    // this one.
    engine::PrefabLibrary::ClearTemplates();
    return {};
  }
  return Refused(Named(errors, s.relative), engine::JoinErrors(errors).substr(0, 600));
}

LoadResult LoadFont(KindContext& ctx, const Source& s) {
  const std::string path = ctx.PathOf(*FindKind("font"), s);
  std::string error;
  auto font = engine::ui::Font::FromFile(path, error);
  if (!font) return Refused(error.find(path) != std::string::npos, error);
  // Used as text uses it: glyphs, advances, kerning and bitmaps at a small and a large size.
  const uint32_t text[] = {' ', 'A', 'V', 'a', 'W', 'j', 'g', '0', '?', 0xE9, 0x20AC, 0x416, 0x3A9, 0x1F600, 0xFFFF, 0x10FFFF};
  std::vector<uint8_t> coverage;
  for (float size : {14.0f, 120.0f}) {
    int previous = 0;
    for (uint32_t cp : text) {
      // Results are not checked: the aim is that each call returns for whatever index the damaged
      // font gives, including for 0xFFFF, a noncharacter, and 0x10FFFF, the last code point.
      const int g = font->GlyphIndex(cp);
      font->Advance(g, size);
      font->Kerning(previous, g, size);
      int w = 0, h = 0, x0 = 0, y0 = 0;
      font->Rasterise(g, size, coverage, w, h, x0, y0);
      previous = g;
    }
  }
  return {};
}

LoadResult LoadImage(KindContext&, const Source& s) {
  // images/weapons/weapon_3.png is the sprite "weapons/weapon_3".
  const std::string name = fs::path(s.relative).replace_extension().generic_string().substr(std::string("images/").size());
  engine::AssetDatabase::ClearCache();
  std::string error;
  auto sprite = engine::AssetDatabase::Load("sprite:" + name, error);
  engine::AssetDatabase::ClearCache();
  if (sprite) return {};
  return Refused(error.find(s.relative) != std::string::npos, error);
}

// A baked navigation mesh, as a scene load takes it: a fresh engine (no mesh of an earlier
// mutant kept), the scene built, and the navigation system handed the built scene. The file is
// used, or refused or found stale with one line naming it and the scene baked instead.
LoadResult LoadBakedNavMesh(KindContext& ctx, const Source& s) {
  ctx.Restart();
  const std::string scenePath =
      "scenes/" + fs::path(s.relative).filename().replace_extension(".json").generic_string();
  auto scene = engine::World::Get().NewScene("navmesh", -1, scenePath);
  std::vector<engine::DataError> errors;
  // The scene file is not the damaged one here, so a failure to build it is reported as unsound.
  if (!engine::BuildScene(engine::ParseDocumentFile(ctx.contentDir() + "/" + scenePath, scenePath), *scene, errors))
    return {Outcome::Refused, false, "the scene did not build: " + engine::JoinErrors(errors).substr(0, 300)};
  auto* navigation = engine::NavigationSystem::Instance();
  // The counter is compared before and after the call: if it has not grown, the mesh from the file
  // was used.
  const int bakes = navigation->bakesStarted();
  LogCapture warnings(static_cast<int>(engine::LogLevel::Warning));
  navigation->OnSceneBuilt(*scene);
  const bool baked = navigation->bakesStarted() > bakes;
  engine::World::Get().DiscardScene(std::move(scene));
  if (!baked) return {};
  std::error_code ec;
  if (!fs::exists(ctx.PathOf(*FindKind("baked navigation mesh"), s), ec) && warnings.count() == 0)
    return {Outcome::Fallback, true, ""};  // no file: baked without a fault
  return Fallback(warnings, s.relative);
}

// Level and office descriptions, through the generators' own reading, parsing and building.
template <class Parse, class Build>
LoadResult LoadDescription(KindContext& ctx, const Source& s, const char* kind, Parse parse, Build build) {
  std::string text;
  if (!tools::ReadFile(ctx.PathOf(*FindKind(kind), s), text)) return {Outcome::Refused, true, ""};  // "cannot read"
  const auto parsed = parse(text, s.relative);
  if (parsed.ok()) {
    // The text is thrown away. Building and writing the scene matters because a damaged
    // description can still parse, with values the builder must cope with.
    levelgen::SceneText(build(parsed));
    return {};
  }
  // The first error has to begin with the file name and a colon, as in "levels/level_02.lvl:".
  const bool named = parsed.errors.front().rfind(s.relative + ":", 0) == 0;
  return Refused(named, parsed.errors.front().substr(0, 600));
}

LoadResult LoadLevelDescription(KindContext& ctx, const Source& s) {
  return LoadDescription(ctx, s, "level description", levelgen::ParseLevelDescription,
                         [](const levelgen::ParseResult& p) { return levelgen::BuildLevelScene(p.level, 2); });
}

LoadResult LoadOfficeDescription(KindContext& ctx, const Source& s) {
  return LoadDescription(ctx, s, "office description", officegen::ParseOfficeDescription,
                         [](const officegen::ParseResult& p) { return officegen::BuildOfficeScene(p.office); });
}

// ---- service files ----------------------------------------------------------------------

std::string PreferenceHeader(const std::string& body) {
  // The header carries the length and the CRC-32 of the body, so it must be made from the finished
  // body: one of 42 bytes starts with "PLIMSETT-PREFERENCES 1 42 " and eight hex digits.
  return fmt::format("PLIMSETT-PREFERENCES 1 {} {:08x}\n", body.size(), engine::detail::Crc32(body));
}

std::vector<Source> PreferenceSources(KindContext& ctx) {
  const std::string path = ctx.dataDir() + "/sound-preferences.dat";
  engine::PreferenceStore store(path);
  // Several of the values sit at an edge: the smallest integer, negative zero, a string that is
  // itself JSON, a key beyond ASCII and a value that is not valid UTF-8.
  store.SetInt("Level", 12);
  store.SetInt("SoftCurrency", 350);
  store.SetInt("int.min", INT32_MIN);
  store.SetFloat("AVERAGE_FPS", 58.5f);
  store.SetFloat("Volume", -0.0f);
  store.SetString("SelectedStoreItem", "3");
  store.SetString("ChestPremiumItemOpenedKeys", R"({"Array":[1,2,3]})");
  store.SetString("caf\xc3\xa9", "\xff\xfe not UTF-8");
  store.Save();
  Source s{"mutant/preferences.dat", ReadBytes(path)};
  fs::remove(path);
  return {s};
}

// Half the time the body is damaged under an intact header, so the decoder itself is tried.
Mutant MutatePreferences(const Source& s, Rng& rng) {
  if (rng.Chance(50)) return MutateBinary(s.bytes, rng);
  // The body starts after the first line break. Without one, find gives npos, npos + 1 wraps to 0
  // and the whole source is taken as the body.
  const std::string body = s.bytes.substr(s.bytes.find('\n') + 1);
  Mutant m = MutateJson(body, rng);
  m.bytes = PreferenceHeader(m.bytes) + m.bytes;
  m.how = "body with a fresh header: " + m.how;
  return m;
}

LoadResult LoadPreferences(KindContext& ctx, const Source& s) {
  const std::string path = ctx.PathOf(*FindKind("preferences"), s);
  LogCapture errors(2);
  engine::PreferenceStore store(path);
  if (store.Load()) return {};
  std::error_code ec;
  // symlink_status looks at the link itself, so even a dangling link left in place counts as not
  // set aside. A store that failed to load must also hold no keys.
  const bool setAside = !fs::exists(fs::symlink_status(path, ec)) && store.keyCount() == 0;
  return Fallback(errors, path, setAside);
}

LoadResult LoadAdSettings(KindContext& ctx, const Source& s) {
  const std::string path = ctx.PathOf(*FindKind("ads settings"), s);
  LogCapture errors(2);
  platform::AdSettings settings;
  settings.LoadFile(path);
  if (errors.count() == 0) return {};
  // After an error the settings must equal the defaults in full; values read before the fault may
  // not linger.
  return Fallback(errors, path, settings.ToJson() == platform::AdSettings().ToJson());
}

LoadResult LoadRemoteConfig(KindContext& ctx, const Source&) {
  LogCapture errors(2);
  platform::DesktopAnalyticsService service(ctx.dataDir());
  service.Initialize();
  if (errors.count() == 0) return {};
  // The intact file sets meta_start to "20". Getting "none" back shows that the value was not
  // taken from a file reported as faulty. The service must be ready all the same, so that callers
  // do not wait for it.
  return Fallback(errors, platform::DesktopAnalyticsService::FILE_NAME,
                  service.IsRemoteConfigReady() && service.GetRemoteValue("meta_start", "none") == "none");
}

const platform::NotificationChannel CHANNEL{"plimsett_channel", "Plimsett", 3, "Game notifications"};

platform::LocalNotification Note(int day) {
  // The times lie far ahead, one day apart, because a notification already due is dropped when the
  // schedule is loaded.
  return {"Day " + std::to_string(day), "Come back! \xF0\x9F\x94\xA5", "icon_0", 4102444800000 + day * 86400000LL,
          engine::Color{1, 0.5f, 0, 1}};
}

std::vector<Source> NotificationSources(KindContext&) {
  testing_support::TempDir dir;
  {
    platform::DesktopLocalNotifications service(dir.path());
    service.RegisterChannel(CHANNEL);
    for (int day = 1; day <= 3; ++day) service.Schedule(Note(day), CHANNEL.id);
  }
  return {{platform::NotificationSchedule::FILE_NAME, ReadBytes(dir.path() + "/" + platform::NotificationSchedule::FILE_NAME)}};
}

LoadResult LoadNotifications(KindContext& ctx, const Source& s) {
  LogCapture errors(2);
  bool idsSound = true;
  {
    platform::DesktopLocalNotifications service(ctx.dataDir());
    service.RegisterChannel(CHANNEL);
    std::vector<int> ids;
    // Ids from the file may be damaged too. The intact file holds 1 to 3, so the new notes get 4
    // and 5; whatever a damaged one holds, the new ids must be positive and differ from those
    // loaded and from each other.
    for (const auto& n : service.schedule().notifications) ids.push_back(n.id);
    for (int day = 4; day <= 5; ++day) {
      const int id = service.Schedule(Note(day), CHANNEL.id);
      idsSound = idsSound && id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end();
      ids.push_back(id);
    }
  }
  // Checked before the error count, since a clash of ids is wrong even when the fault was reported
  // properly.
  if (!idsSound) return {Outcome::Loaded, false, "a new notification got an id in use or not above 0"};
  if (errors.count() == 0) return {};
  return Fallback(errors, ctx.PathOf(*FindKind("notification schedule"), s));
}

std::vector<Source> AnalyticsSources(KindContext&) {
  std::string lines;
  const platform::AnalyticsParameters p = {{"level_number", int32_t{3}}, {"level_name", std::string("Level 04")}};
  for (int i = 0; i < 3; ++i) lines += platform::FormatAnalyticsEventLine(1767225600000 + i, "s1", "level_start", p) + "\n";
  return {{platform::DesktopEventAnalytics::FILE_NAME, lines}};
}

LoadResult LoadAnalytics(KindContext& ctx, const Source& s) {
  LogCapture errors(2);
  bool flushed = false;
  {
    // Opening the log is not enough to test it: an event is reported and flushed, which shows
    // whether the service can still write when the old file is damaged.
    platform::DesktopEventAnalytics analytics(ctx.dataDir());
    analytics.ReportEvent("level_start", {{"level_number", int32_t{1}}});
    flushed = analytics.FlushAndCheck();
  }
  if (errors.count() == 0 && flushed) return {};
  return Fallback(errors, ctx.PathOf(*FindKind("analytics log"), s), flushed);
}

LoadResult LoadWindowSize(KindContext& ctx, const Source& s) {
  LogCapture errors(2);
  const auto size = app::LoadWindowSize(ctx.dataDir());
  if (size) {
    // Both sides must lie between 180 and 8192, so a file that parses but yields 100 x 1280 is
    // unsound, and the detail gives that size.
    const bool sound = errors.count() == 0 && size->first >= 180 && size->second >= 180 && size->first <= 8192 &&
                       size->second <= 8192;
    return {Outcome::Loaded, sound, sound ? "" : fmt::format("{} x {}", size->first, size->second)};
  }
  // Nothing there (a dangling link included): the default size, silently.
  std::error_code ec;
  if (errors.count() == 0 && !fs::exists(ctx.PathOf(*FindKind("window size"), s), ec)) return {Outcome::Fallback, true, ""};
  return Fallback(errors, ctx.PathOf(*FindKind("window size"), s));
}

struct SavedLap {
  float time = 0;
  std::string note;
  void VisitFields(engine::FieldVisitor& v) {
    v("time", time);
    v("note", note);
  }
};

struct SavedRecord {
  static constexpr const char* TYPE_NAME = "SavedRecord";
  int level = 0;
  std::string name;
  std::vector<float> times;
  std::vector<SavedLap> laps;
  void VisitFields(engine::FieldVisitor& v) {
    v("level", level);
    v("name", name);
    v("times", times);
    v("laps", laps);
  }
};

std::vector<Source> RecordSources(KindContext&) {
  SavedRecord r{12, "office", {1.5f, 2.25f}, {{3.5f, "fast"}, {4.0f, ""}}};
  game::Serializer::Save("SoundRecord", r);
  // Saved under one name and handed out under another: LoadRecord later asks for the stem,
  // "Mutant".
  Source s{"Mutant.dat", ReadBytes(game::Serializer::PathOf("SoundRecord"))};
  game::Serializer::Delete("SoundRecord");
  return {s};
}

// Binary edits, and the nestings a CBOR reader may follow by recursion.
Mutant MutateRecord(const Source& s, Rng& rng) {
  if (rng.Chance(75)) return MutateBinary(s.bytes, rng);
  static const size_t DEPTHS[] = {33, 1000, 100000};
  static const char HEADS[] = {'\x81', '\x9F', '\x7F', '\x5F', '\xA1', '\xC6'};  // array, indefinite array/text/bytes, map, tag
  const size_t depth = DEPTHS[rng.Below(std::size(DEPTHS))];
  const char head = HEADS[rng.Below(std::size(HEADS))];
  Mutant m;
  // Each head opens an item that takes what follows as its content. Depth 1000 with 0x81 wraps the
  // intact record in 1000 arrays of one element, and a reader that calls itself for each level
  // needs as many stack frames.
  m.bytes = std::string(depth, head) + s.bytes;
  m.how = fmt::format("{} nested items of head {:02x}", depth, static_cast<unsigned char>(head));
  return m;
}

LoadResult LoadRecord(KindContext& ctx, const Source& s) {
  LogCapture errors(2);
  if (game::Serializer::Load<SavedRecord>(fs::path(s.relative).stem().string())) return {};
  // A record of another type is not an error: nothing, without a line. Otherwise one line.
  if (errors.count() == 0) return {Outcome::Fallback, true, ""};
  return Fallback(errors, ctx.PathOf(*FindKind("saved record"), s));
}

LoadResult LoadLogFile(KindContext& ctx, const Source& s) {
  engine::Log::SetFile(ctx.PathOf(*FindKind("log file"), s));
  engine::Log::Info("a line for the mutant log");
  // The log is moved off the damaged path at once, so that later lines go to the usual file. The
  // result says only that the calls returned.
  engine::Log::SetFile(engine::Application::persistentDataPath() + "/plimsett.log");
  return {};
}

// ---- binary hot spots -------------------------------------------------------------------

uint32_t U32(const std::string& b, size_t at) {
  // Big-endian, as fonts and PNG store numbers: the bytes 00 00 01 0C give 268. A read past the
  // end gives 0. Each byte goes through unsigned char so that values from 0x80 up are not
  // sign-extended.
  if (at + 4 > b.size()) return 0;
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 | static_cast<unsigned char>(b[at + 1]) << 16 |
         static_cast<unsigned char>(b[at + 2]) << 8 | static_cast<unsigned char>(b[at + 3]);
}

// The table directory's fields and the first bytes of every table.
std::vector<size_t> FontHotSpots(const std::string& b) {
  std::vector<size_t> spots{4};
  const size_t tables = b.size() > 6 ? (static_cast<unsigned char>(b[4]) << 8 | static_cast<unsigned char>(b[5])) : 0;
  for (size_t i = 0; i < tables; ++i) {
    // The directory starts at byte 12 with 16 bytes to a record, and the table's offset stands 8
    // bytes into it: record 1 begins at 28 and its offset field at 36.
    const size_t record = 12 + 16 * i;
    spots.push_back(record + 8);
    spots.push_back(U32(b, record + 8));
  }
  return spots;
}

// Every chunk's length and type, and the header's width and height.
std::vector<size_t> PngHotSpots(const std::string& b) {
  std::vector<size_t> spots;
  // Starts behind the 8-byte signature. A chunk is length, type, data and checksum, 12 bytes
  // besides the data, so a header of 13 data bytes at 8 puts the next chunk at 33. At 64 chunks
  // the walk stops.
  for (size_t at = 8; at + 8 <= b.size() && spots.size() < 64;) {
    spots.push_back(at);
    at += 12 + U32(b, at);
  }
  spots.push_back(16);
  spots.push_back(20);
  return spots;
}

// The file header's words and the Detour tile header's counts behind it.
std::vector<size_t> NavMeshHotSpots(const std::string&) {
  std::vector<size_t> spots = {0, 8, 12, 16, 48};
  // Gives 25 four-byte words, from offset 80 to 176. The offsets are fixed, so the file's bytes
  // are not looked at.
  for (size_t at = 80; at < 80 + 100; at += 4) spots.push_back(at);
  return spots;
}

std::vector<FileKind> MakeKinds() {
  std::vector<FileKind> k;
  // The list of names is fixed when the table is made, but the files are read only when the
  // sources are asked for.
  const auto content = [](std::vector<std::string> files) { return [files](KindContext&) { return ContentFiles(files); }; };
  // In each entry the name and the service flag come first, and the last four are the sources, the
  // hot spots, a mutator of its own and the loader. Empty braces mean the kind has none.
  k.push_back({"scene", false, false,
               // Levels 23 and 29 hold every hazard: glass, glass floors, throwers, ricochets, the cannon
               // dwarf, polishers, shattering and loose objects; level 6 is a boss room.
               content({"scenes/startup.json", "scenes/office.json", "scenes/level_02.json", "scenes/level_06.json",
                        "scenes/level_23.json", "scenes/level_29.json", "scenes/level_31.json"}),
               {}, {}, LoadScene});
  k.push_back({"scene build list", false, false, content({"scenes/build.json"}), {}, {}, LoadBuildList});
  {
    std::vector<std::string> settings = FilesIn("settings", ".json");
    k.push_back({"settings asset", false, false, content(settings), {}, {}, LoadAsset});
  }
  k.push_back({"material", false, false, content(FilesIn("materials", ".json")), {}, {}, LoadAsset});
  k.push_back({"sound", false, false, content(FilesIn("sounds", ".json", 6)), {}, {}, LoadAsset});
  k.push_back({"animation clip", false, false,
               content({"animation/clips/humanoid/Walk.json", "animation/clips/humanoid/Punch_Right.json",
                        "animation/clips/humanoid/Fall.json", "animation/clips/humanoid/Fly.json",
                        "animation/clips/props/Printer_Print.json", "animation/clips/props/Cannon_Shoot.json"}),
               {}, {}, LoadAsset});
  k.push_back({"animator controller", false, false, content(FilesIn("animation/controllers", ".json")), {}, {}, LoadAsset});
  k.push_back({"prefab", false, false,
               [](KindContext&) {
                 // A prefab file made of the start-up scene's game manager (components, asset references).
                 const auto scene = nlohmann::json::parse(ReadBytes(ShippedContent() + "/scenes/startup.json"));
                 // Picks the object by position, so startup.json needs at least three objects, and
                 // reordering them changes what is tested.
                 return std::vector<Source>{{"prefabs/Mutant.json", scene["objects"][2].dump(2)}};
               },
               {}, {}, LoadPrefab});
  k.push_back({"font", false, true, content(FilesIn("fonts", ".ttf")), FontHotSpots, {}, LoadFont});
  k.push_back({"image", false, true, content(FilesIn("images", ".png", 4)), PngHotSpots, {}, LoadImage});
  k.push_back({"baked navigation mesh", false, true,
               content({"navmeshes/level_02.navmesh", "navmeshes/level_06.navmesh", "navmeshes/office.navmesh"}),
               NavMeshHotSpots, {}, LoadBakedNavMesh});
  const auto lines = [](const Source& s, Rng& rng) { return MutateLines(s.bytes, rng); };
  k.push_back({"level description", false, false,
               content({"levels/level_02.lvl", "levels/level_06.lvl", "levels/level_10.lvl", "levels/level_15.lvl", "levels/level_23.lvl",
                        "levels/level_30.lvl", "levels/level_31.lvl"}),
               {}, lines, LoadLevelDescription});
  k.push_back({"office description", false, false, content({"office/office.bld"}), {}, lines, LoadOfficeDescription});
  k.push_back({"preferences", true, false, PreferenceSources, {}, MutatePreferences, LoadPreferences});
  k.push_back({"ads settings", true, false,
               [](KindContext&) {
                 return std::vector<Source>{{platform::AdSettings::FILE_NAME,
                                             R"({"fill": true, "loadLatency": 0.25, "reward": true, "closeEarly": false,
                                                 "fail": false, "duration": 5.0, "autoClose": true})"}};
               },
               {}, {}, LoadAdSettings});
  k.push_back({"remote configuration", true, false,
               [](KindContext&) {
                 return std::vector<Source>{{platform::DesktopAnalyticsService::FILE_NAME,
                                             R"({"meta_start": "20", "meta_inter": 1, "flag": true, "name": "x"})"}};
               },
               {}, {}, LoadRemoteConfig});
  k.push_back({"notification schedule", true, false, NotificationSources, {}, {}, LoadNotifications});
  k.push_back({"analytics log", true, true, AnalyticsSources, {}, {}, LoadAnalytics});
  k.push_back({"saved record", true, true, RecordSources, {}, MutateRecord, LoadRecord});
  k.push_back({"window size", true, false,
               [](KindContext&) { return std::vector<Source>{{"window.json", R"({"width": 720, "height": 1280})"}}; }, {},
               {}, LoadWindowSize});
  k.push_back({"log file", true, true, [](KindContext&) { return std::vector<Source>{{"mutant.log", "[info] a line\n"}}; },
               {}, {}, LoadLogFile});
  return k;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Loaded: return "loaded";
    case Outcome::Refused: return "refused";
    case Outcome::Fallback: return "fallback";
  }
  return "?";
}

const std::vector<FileKind>& FileKinds() {
  // Built at the first call and kept, so pointers from FindKind stay valid. MakeKinds must not
  // call FindKind itself: entering the initialisation of a local static again is undefined
  // behaviour. Loaders may, since they run later.
  static const std::vector<FileKind> kinds = MakeKinds();
  return kinds;
}

const FileKind* FindKind(const std::string& name) {
  for (const FileKind& k : FileKinds())
    if (k.name == name) return &k;
  // The loaders dereference the result without a check, so a kind renamed in the table has to be
  // renamed in its loader too.
  return nullptr;
}

// ---- the context ------------------------------------------------------------------------

void KindContext::SetUp() {
  // Directories are real, files are links to the shipped ones: any file can be swapped.
  const fs::path shipped = ShippedContent();
  // A directory is visited before its contents, so the parent of each link already exists.
  for (const auto& e : fs::recursive_directory_iterator(shipped)) {
    const fs::path target = fs::path(_mirror.path()) / fs::relative(e.path(), shipped);
    if (e.is_directory()) fs::create_directories(target);
    else fs::create_symlink(e.path(), target);
  }
  fs::create_directories(fs::path(_mirror.path()) / "prefabs");
  // Only after the mirror is filled, since MakeConfig points the engine's content directory at it.
  EngineTest::SetUp();
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);  // thousands of refusals are expected
}

void KindContext::TearDown() {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  EngineTest::TearDown();
}

engine::EngineConfig KindContext::MakeConfig() {
  engine::EngineConfig config = EngineTest::MakeConfig();
  config.contentDir = _mirror.path();
  return config;
}

std::string KindContext::PathOf(const FileKind& kind, const Source& source) const {
  // Service files live in the data directory, content in the mirror: window.json goes to the
  // first, scenes/office.json to the second.
  return (kind.service ? dataDir() : contentDir()) + "/" + source.relative;
}

void KindContext::Place(const FileKind& kind, const Source& source, const Mutant& mutant) {
  const std::string path = PathOf(kind, source);
  // Must come first. In the mirror the path is a link, and writing through it would overwrite the
  // shipped file.
  RemoveAll(path);
  fs::create_directories(fs::path(path).parent_path());
  switch (mutant.shape) {
    case Shape::Bytes: std::ofstream(path, std::ios::binary | std::ios::trunc) << mutant.bytes; break;
    case Shape::Missing: break;
    case Shape::Directory: fs::create_directory(path); break;
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a loader
    // that simply opens the file would hang.
    case Shape::Fifo: ::mkfifo(path.c_str(), 0644); break;
    // Reading this never reaches an end, so a loader needs a limit or a check of the file type.
    case Shape::EndlessLink: fs::create_symlink("/dev/zero", path); break;
    case Shape::DanglingLink: fs::create_symlink(path + ".nowhere", path); break;
    case Shape::LinkLoop: fs::create_symlink(path, path); break;
    case Shape::Sparse: {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) {
        // 2 << 30 is 2 GiB, 2147483648 bytes, one more than a signed 32-bit size can hold. The
        // file only claims this length: no data is written.
        [[maybe_unused]] const int ok = ::ftruncate(fd, off_t{2} << 30);
        ::close(fd);
      }
      break;
    }
  }
}

void KindContext::Restore(const FileKind& kind, const Source& source) {
  const std::string path = PathOf(kind, source);
  RemoveAll(path);
  // The damaged file may have been set aside under one of these names, as notifications.json
  // becomes notifications.json.corrupt. Left there, it could affect the next variant.
  for (const char* aside : {".bad", ".bad.1", ".bad.2", ".corrupt", ".tmp"}) RemoveAll(path + aside);
  // Service files have no shipped counterpart to link to, so the path is left empty.
  if (kind.service) return;
  const fs::path shipped = fs::path(ShippedContent()) / source.relative;
  // A generated source such as prefabs/Mutant.json need not exist in the shipped content, and then
  // gets no link.
  if (fs::exists(shipped)) fs::create_symlink(shipped, path);
}

}  // namespace robustness
