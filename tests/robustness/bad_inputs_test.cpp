// Single bad files that used to crash or hang the game at start-up, every start. Each case
// is the smallest file of its kind that did it; each must now be refused with the file's
// name, or fall back to defaults with one log line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Asset.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/SceneBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Saves.h"
#include "game/prefabs/FieldWiring.h"
#include "game/ui/LevelCounter.h"
#include "platform/ads/AdSettings.h"
#include "platform/analytics/DesktopAnalyticsService.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "tests/support/EngineFixture.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before a loader opens the file.
void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The brackets balance, so Nested(2) is [[0]] and depth, not syntax, is what a loader has to
// object to.
std::string Nested(int depth, const std::string& inner = "0") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// Sound originals are read from here; damaged copies go to temporary folders, so the shipped
// content is not touched.
std::string ContentFile(const std::string& relative) { return std::string(PLIMSETT_DEFAULT_CONTENT_DIR) + "/" + relative; }

// Holds an asset reference, as settings fields of game components do.
class ClipHolder : public engine::Component {
  PLIMSETT_COMPONENT(ClipHolder)
 public:
  engine::AssetRef<engine::AnimationClip> clip;
  // The name given here is the JSON key, and a loading error quotes it as field 'clip'.
  void VisitFields(engine::FieldVisitor& v) override { v("clip", clip); }
};
// The scene in the overlong path test names this type, so it has to be registered before that
// scene is built.
PLIMSETT_REGISTER_COMPONENT(ClipHolder)

class BadInputsTest : public testing_support::EngineTest {
 protected:
  // Parses and builds a scene file the way a scene load does; returns its errors.
  std::vector<engine::DataError> LoadScene(const std::string& display, const std::string& text) {
    // `display` serves both as the place below the data directory and as the name the errors
    // carry, so tests can look for the short path.
    const std::string path = dataDir() + "/" + display;
    Write(path, text);
    auto scene = engine::World::Get().NewScene("Bad", 7, display);
    std::vector<engine::DataError> errors;
    // Acceptance is a non-fatal failure, so the scene is still discarded below.
    if (engine::BuildScene(engine::ParseDocumentFile(path, display), *scene, errors)) {
      ADD_FAILURE() << display << " was accepted";
    }
    // Discarded before returning, because callers compare the live object count with the one from
    // before.
    engine::World::Get().DiscardScene(std::move(scene));
    return errors;
  }
};

// Runs `body` in a child process that is killed after `seconds` or when it allocates more
// than 1 GB: a hang or an endless read fails the test instead of stopping the suite.
void ExpectFinishesInChild(int seconds, const std::function<bool()>& body) {
  // The child works on a copy of the process, so gtest failures raised in it would be lost to the
  // parent. `body` therefore answers with a bool, passed back as an exit code: 0 for true, 3 for
  // false, 4 for an exception.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // SIGALRM ends the process by default, so a hang shows up in the parent as a signal, not an
    // exit code.
    alarm(static_cast<unsigned>(seconds));
    // 1u << 30 is 1,073,741,824 bytes of address space, counting what the process had mapped
    // already. Going past it makes allocation fail, which normally surfaces as bad_alloc and exit
    // code 4.
    rlimit limit{1u << 30, 1u << 30};
    setrlimit(RLIMIT_AS, &limit);
    try {
      // _exit skips static destructors, atexit handlers and the flush of stdio buffers inherited
      // from the parent, which would otherwise run or print in both processes.
      _exit(body() ? 0 : 3);
    } catch (...) {
      _exit(4);
    }
  }
  int status = 0;
  // This blocks until the child ends; the alarm bounds the wait.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                 << " (a hang, an endless read or a crash)";
  // The exit status has a meaning only after a normal exit.
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "finished, but with the wrong outcome";
  }
}

}  // namespace

// ---- fonts ----------------------------------------------------------------------------

TEST_F(BadInputsTest, ATruncatedFontIsRefusedWithItsName) {
  std::ifstream in(ContentFile("fonts/DejaVuSans-Bold.ttf"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the premise: a font of 200,000 bytes or fewer would be written whole, and the refusal
  // below would test nothing.
  ASSERT_GT(bytes.size(), 200000u);
  const std::string path = dataDir() + "/DejaVuSans-Bold.ttf";
  // A TrueType file has its table directory at the start, so the directory survives the cut while
  // the data past byte 200,000 is gone.
  Write(path, bytes.substr(0, 200000));
  std::string error;
  auto font = engine::ui::Font::FromFile(path, error);
  EXPECT_EQ(font, nullptr);
  EXPECT_THAT(error, HasSubstr(path));
}

TEST_F(BadInputsTest, ARefusedFaceFallsBackToTheNextCopyWithOneLogLine) {
  std::ifstream in(ContentFile("fonts/DejaVuSans-Bold.ttf"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string broken = dataDir() + "/DejaVuSans-Bold.ttf";
  Write(broken, bytes.substr(0, 200000));
  // Capturing starts just before the call, so the count covers the font lookup and the drawing
  // alone.
  LogCapture errors(2);
  const auto face =
      engine::ui::Font::FirstUsable({broken, ContentFile("fonts/DejaVuSans-Bold.ttf")}, "DejaVuSans-Bold.ttf");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->path(), ContentFile("fonts/DejaVuSans-Bold.ttf"));
  // Drawing a glyph shows that the returned face works, not just that its path is right.
  std::vector<uint8_t> coverage;
  int w = 0, h = 0, x0 = 0, y0 = 0;
  face->Rasterise(face->GlyphIndex('A'), 32.0f, coverage, w, h, x0, y0);
  EXPECT_GT(w * h, 0);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains(broken));
}

TEST_F(BadInputsTest, AFaceWithNoUsableFileIsTheOtherFace) {
  std::ifstream in(ContentFile("fonts/DejaVuSans-Bold.ttf"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Both broken files are cut from the bold font, which does no harm as neither should load.
  const std::string regularBroken = dataDir() + "/DejaVuSans.ttf", boldBroken = dataDir() + "/DejaVuSans-Bold.ttf";
  Write(regularBroken, bytes.substr(0, 200000));
  Write(boldBroken, bytes.substr(0, 1000));
  const std::string regular = ContentFile("fonts/DejaVuSans.ttf"), bold = ContentFile("fonts/DejaVuSans-Bold.ttf");
  // Each row pairs one file per face with the file each face should end up reading. One broken
  // file costs one error line and both faces share the sound file; two broken files leave both
  // faces null, compared as "", with two lines.
  const struct {
    std::string regularFile, boldFile;
    std::string regularFace, boldFace;  // the file each face reads; empty: none
    size_t lines;                       // error lines
    std::vector<std::string> said;      // fragments of them
  } cases[] = {
      {regular, bold, regular, bold, 0, {}},
      {regularBroken, bold, bold, bold, 1, {regularBroken + ": ", "the bold face is used"}},
      {regular, boldBroken, regular, regular, 1, {boldBroken + ": ", "the regular face is used"}},
      {regularBroken, boldBroken, "", "", 2, {regularBroken + ": ", boldBroken + ": ", "text will not be drawn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.regularFile + " / " + c.boldFile);
    // A new capture per row keeps the counts from adding up.
    LogCapture errors(2);
    const auto faces = engine::ui::Font::LoadFaces({c.regularFile}, {c.boldFile});
    EXPECT_EQ(faces.regular ? faces.regular->path() : "", c.regularFace);
    EXPECT_EQ(faces.bold ? faces.bold->path() : "", c.boldFace);
    EXPECT_EQ(errors.count(), c.lines);
    for (const auto& fragment : c.said) EXPECT_TRUE(errors.Contains(fragment)) << fragment;
  }
}

// Each case builds its own engine over a folder holding just one bad file, so this needs no
// fixture. With the rest of the content absent, other errors may be reported too, so the check
// looks for the file's name and not for a count.
TEST(BadContentTest, TheValidatorNamesEachBadFile) {
  const auto shipped = [](const std::string& relative, size_t keep) {
    std::ifstream in(ContentFile(relative), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(0, keep);
  };
  const struct {
    std::string relative, bytes;
  } cases[] = {
      {"fonts/DejaVuSans-Bold.ttf", shipped("fonts/DejaVuSans-Bold.ttf", 200000)},
      {"images/weapons/weapon_1.png", shipped("images/weapons/weapon_1.png", 300)},
      {"settings/Huge.json", R"({"type": "AnimationClip", "length": 1e400})"},
      {"scenes/huge.json", R"({"name": "Huge", "objects": [{"name": "A", "position": [0, 1e400, 0]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    // Both folders are declared before the engine, so they outlive it: locals are destroyed in
    // reverse order.
    TempDir content;
    Write(content.path() + "/" + c.relative, c.bytes);
    TempDir data;
    engine::EngineConfig config;
    config.contentDir = content.path();
    config.dataDir = data.path();
    config.headless = true;
    engine::Engine engine(config);
    const auto report = engine::ContentValidator::ValidateAll();
    bool named = false;
    for (const auto& e : report.errors) named = named || e.file == c.relative;
    EXPECT_TRUE(named) << engine::JoinErrors(report.errors).substr(0, 2000);
  }
}

// ---- content JSON -----------------------------------------------------------------------

TEST_F(BadInputsTest, AHugeNumberInAContentFileIsRefusedWithTheFileNamed) {
  // 1e400 is valid JSON grammar but beyond the largest double, about 1.8e308, so the refusal is
  // about range and not syntax.
  const auto errors =
      LoadScene("scenes/huge.json", R"({"name": "Huge", "objects": [{"name": "A", "position": [0, 1e400, 0]}]})");
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0].ToString(), HasSubstr("scenes/huge.json: "));
  EXPECT_THAT(errors[0].ToString(), HasSubstr("line 1"));

  Write(dataDir() + "/settings/Huge.json", R"({"type": "AnimationClip", "length": 1e400})");
  std::vector<engine::DataError> assetErrors;
  // The asset loader takes the real path and the name to report separately; the error must carry
  // the second.
  EXPECT_EQ(engine::AssetDatabase::LoadJsonFile(dataDir() + "/settings/Huge.json", "settings/Huge.json", assetErrors),
            nullptr);
  ASSERT_FALSE(assetErrors.empty());
  EXPECT_EQ(assetErrors[0].file, "settings/Huge.json");
}

TEST_F(BadInputsTest, ASceneNestedTooDeepIsRefusedWithoutRecursingIntoIt) {
  // Counted before the scene exists, so equality at the end shows that the refused scene left no
  // object behind.
  const size_t live = engine::Object::LiveCount();
  // The 100,000 levels sit in a position value; a reader recursing once per level could run out of
  // stack.
  const auto errors = LoadScene("scenes/deep.json", R"({"name": "Deep", "objects": [{"name": "A", "position": )" +
                                                        Nested(100000) + "}]}");
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0].ToString(), HasSubstr("scenes/deep.json: "));
  EXPECT_THAT(errors[0].ToString(), HasSubstr("nested deeper than"));
  EXPECT_EQ(engine::Object::LiveCount(), live);
}

TEST_F(BadInputsTest, AnAssetPathWithAnOverlongPartIsRefused) {
  // Linux file systems commonly limit a name to 255 bytes, so looking up this 305-byte one fails
  // with an error other than not found.
  const std::string name = "animation/" + std::string(300, 'a') + ".json";
  const auto errors = LoadScene("scenes/long.json", R"({"name": "Long", "objects": [{"name": "A", "components": [
    {"type": "ClipHolder", "clip": ")" + name + R"("}]}]})");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].ToString(), HasSubstr("scenes/long.json: object 'A': component 'ClipHolder': field 'clip': "));
}

TEST_F(BadInputsTest, AFileThatAsksForAFaultPerEntryIsReportedInBoundedSpace) {
  // A long object name and 200,000 entries that are each a fault: the report stops at its
  // limit (it once grew past 15 GB, one copy of the name per fault).
  std::string zeros = "0";
  for (int i = 1; i < 200000; ++i) zeros += ",0";
  const auto errors = LoadScene("scenes/faults.json", R"({"name": "Faults", "objects": [{"name": ")" +
                                                          std::string(70000, 'n') + R"(", "components": [)" + zeros +
                                                          "]}]}");
  // The extra entry is the closing note that more faults follow.
  ASSERT_EQ(errors.size(), engine::MAX_FAULTS_PER_FILE + 1);
  EXPECT_THAT(errors.back().message, HasSubstr("more faults follow"));
  EXPECT_LT(errors.front().ToString().size(), 400u) << "names are shortened in messages";

  // One {} and 100,099 named entries make 100,100 objects, 100 over the limit the message gives.
  std::string empties = "{}";
  for (int i = 1; i < 100100; ++i) empties += ",{\"name\": \"o\"}";
  const size_t live = engine::Object::LiveCount();
  const auto many = LoadScene("scenes/many.json", R"({"name": "Many", "objects": [)" + empties + "]}");
  bool capped = false;
  for (const auto& e : many) capped = capped || e.message.find("more than 100000 objects") != std::string::npos;
  EXPECT_TRUE(capped) << engine::JoinErrors(many).substr(0, 500);
  // Whatever was built before the limit was met must be gone again.
  EXPECT_EQ(engine::Object::LiveCount(), live);
}

// ---- service files ----------------------------------------------------------------------

TEST_F(BadInputsTest, AnAdsFileWithAHugeNumberOrADirectoryKeepsTheSettings) {
  const std::string path = dataDir() + "/" + platform::AdSettings::FILE_NAME;
  // One settings object goes through all the files, so a change made by a refused file would still
  // show in the later checks.
  platform::AdSettings settings;
  // The second text has a usable fill before the bad duration: applying values as they are read
  // would leave fill false.
  for (const char* text : {R"({"fill": 1e400})", R"({"fill": false, "duration": 1e400})"}) {
    SCOPED_TRACE(text);
    Write(path, text);
    LogCapture errors(2);
    settings.LoadFile(path);
    EXPECT_EQ(errors.count(), 1u);
    EXPECT_TRUE(errors.Contains(path));
    EXPECT_TRUE(settings.fill) << "a refused file changes nothing";
  }
  // The file has to go first, as a directory cannot be made over it.
  fs::remove(path);
  fs::create_directory(path);
  {
    LogCapture errors(2);
    settings.LoadFile(path);
    EXPECT_EQ(errors.count(), 1u);
    EXPECT_TRUE(errors.Contains(path));
  }
  EXPECT_DOUBLE_EQ(settings.duration, 5.0);
}

TEST_F(BadInputsTest, ADeeplyNestedRemoteValueFallsBackToDefaults) {
  // meta_start is sound in itself, but the nested value beside it gets the whole file refused, so
  // the lookup below returns the caller's "20" and not "5".
  Write(dataDir() + "/" + platform::DesktopAnalyticsService::FILE_NAME,
        R"({"meta_start": "5", "deep": )" + Nested(100000) + "}");
  platform::DesktopAnalyticsService service(dataDir());
  LogCapture errors(2);
  service.Initialize();
  EXPECT_TRUE(service.IsRemoteConfigReady());
  EXPECT_EQ(service.GetRemoteValue("meta_start", "20"), "20");
  EXPECT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains(platform::DesktopAnalyticsService::FILE_NAME));
}

TEST_F(BadInputsTest, APreferenceFileThatIsAFifoOrEndlessIsSetAside) {
  for (const char* shape : {"fifo", "endless"}) {
    SCOPED_TRACE(shape);
    const std::string path = dataDir() + "/" + shape + "-" + engine::PreferenceStore::FILE_NAME;
    if (std::string(shape) == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else {
      fs::create_symlink("/dev/zero", path);
    }
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so a plain read of either would stall this process.
    ExpectFinishesInChild(10, [&] {
      engine::PreferenceStore store(path);
      const bool loaded = store.Load();
      std::error_code ec;
      // The link itself must have been moved to .bad, so is_symlink is expected true for the
      // endless case and false for the FIFO. symlink_status looks at the entry without following
      // it, so even a link with no target would count as still there.
      return !loaded && store.keyCount() == 0 && fs::is_symlink(path + ".bad", ec) == (std::string(shape) == "endless") &&
             !fs::exists(fs::symlink_status(path, ec));
    });
  }
}

// ---- counters ---------------------------------------------------------------------------

TEST_F(BadInputsTest, TheLevelCounterSaturatesAtTheLargestLevel) {
  // INT_MAX is the edge: one more overflows a signed int, which is undefined in C++.
  game::Saves::LevelComplete().SetValue(INT_MAX);
  engine::GameObject* go = engine::GameObject::Create("LevelText");
  go->ReplaceTransform<engine::ui::RectTransform>();
  auto* text = go->AddComponent<engine::ui::Text>();
  auto* counter = go->AddComponent<game::LevelCounter>();
  ASSERT_TRUE(game::SetRef(*counter, "_levelText", text));
  // The toggle comes after the value and the text reference are set, so activation happens with
  // both in place.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(text->text(), "LEVEL 2147483647");
  // Adding past either end must leave the value at that end, not wrap to the other.
  game::Saves::LevelComplete().Add(1);
  EXPECT_EQ(game::Saves::LevelComplete().Value(), INT_MAX);
  game::Saves::LevelComplete().SetValue(INT_MIN);
  game::Saves::LevelComplete().Add(-1);
  EXPECT_EQ(game::Saves::LevelComplete().Value(), INT_MIN);
}

TEST_F(BadInputsTest, NotificationIdsNeverOverflowOrRepeat) {
  const std::string path = dataDir() + "/notifications.json";
  // Both the stored id and nextId are INT_MAX, so handing out nextId would repeat an id and
  // incrementing it would overflow.
  Write(path, R"({"channels": [{"id": "plimsett_channel", "name": "Plimsett", "importance": 3, "description": ""}],
    "notifications": [{"id": 2147483647, "channel": "plimsett_channel", "title": "t", "text": "x", "smallIcon": "icon_0",
      "fireTime": 9999999999999, "color": [1, 1, 1, 1]}], "nextId": 2147483647})");
  platform::DesktopLocalNotifications service(dataDir());
  // Without the stored notification there would be no id to collide with, so the test stops here
  // if it was not loaded.
  ASSERT_EQ(service.schedule().notifications.size(), 1u);
  const platform::LocalNotification note{"Back", "Come back", "icon_0", 9999999999999, engine::Color{1, 1, 1, 1}};
  const int a = service.Schedule(note, "plimsett_channel");
  const int b = service.Schedule(note, "plimsett_channel");
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_NE(a, INT_MAX);
  EXPECT_NE(b, INT_MAX);
  EXPECT_NE(a, b);
}

// ---- duplicates -------------------------------------------------------------------------

TEST_F(BadInputsTest, AStateDeclaredManyTimesIsReportedOnce) {
  std::string states;
  for (int i = 0; i < 10000; ++i)
    states += std::string(i ? "," : "") + R"({"name": "Idle", "clip": "animation/clips/humanoid/Idle_Simple.json"})";
  const std::string path = dataDir() + "/Many.json";
  Write(path, R"({"type": "AnimatorController", "states": [)" + states + "]}");
  std::vector<engine::DataError> errors;
  EXPECT_EQ(engine::AssetDatabase::LoadJsonFile(path, "animation/controllers/Many.json", errors), nullptr);
  // One error stands for all 10,000 entries and gives the count; an error per repeat would make
  // 9,999.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0].ToString(), HasSubstr("state 'Idle' is declared 10000 times"));
}
