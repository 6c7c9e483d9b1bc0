/*
 * Checks that a navigation mesh baked to a file ahead of time replaces the bake at load only while
 * it matches its scene, and that the scene still gets a mesh when the file is stale, damaged or
 * absent. The fixture writes two small scenes into a content folder, BakeAll makes the files, and
 * LoadOffice shows by the number of bakes started whether a load used the file. Several tests
 * change scene or file between those two steps, then read the outcome from the log, from Decode or
 * from the content validator. The last two tests need no fixture: one maps scene paths to mesh
 * paths, the other compares SHA-256 digests with known ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/Sha256.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshContent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A corridor with a desk and a cabinet to walk around, and a room off to the side.
constexpr const char* OFFICE = R"({
  "name": "Office",
  "objects": [
    {"name": "Floor", "components": [{"type": "NavMeshWalkable", "size": [6, 0.2, 20], "center": [0, -0.1, 0]}]},
    {"name": "Side", "position": [5, 0, 6], "components": [{"type": "NavMeshWalkable", "size": [4, 0.2, 4], "center": [0, -0.1, 0]}]},
    {"name": "Desk", "position": [-1, 0, 2],
     "components": [{"type": "NavMeshObstacle", "size": [3, 0.8, 1], "center": [0, 0.4, 0]}]},
    {"name": "Cabinet", "position": [1.5, 0, -3],
     "components": [{"type": "NavMeshObstacle", "size": [2, 1.8, 0.6], "center": [0, 0.9, 0]}]}
  ]
})";
// Nothing here marks walkable ground, so BakeAll must write no file for it. It also serves as the
// scene to go to when a test has to leave the office.
constexpr const char* EMPTY = R"({"name": "Empty", "objects": [{"name": "Lamp"}]})";
// Relative to the content folder, and equal to what PathForScene makes of "scenes/office.json".
// Log lines and validator errors must name the file by this text.
constexpr const char* FILE_NAME = "navmeshes/office.navmesh";

class BakedFileTest : public testing_support::OwnContentEngineTest {
 protected:
  // The content is written before the base SetUp runs, and the build list is read after it. The
  // list's order gives the indices used by LoadScene: 0 is the office, 1 the empty scene.
  void SetUp() override {
    Write("scenes/build.json", R"({"scenes": ["office.json", "empty.json"]})");
    Write("scenes/office.json", OFFICE);
    Write("scenes/empty.json", EMPTY);
    OwnContentEngineTest::SetUp();
    ASSERT_TRUE(SceneManager::Get().LoadBuildList());
  }
  void Write(const std::string& relative, const std::string& bytes) { WriteContent(relative, bytes); }
  std::string Read(const std::string& relative) { return ReadContent(relative); }
  // The build list has to be read again after a restart, because LoadOffice names its scene by
  // index.
  void Restart() {
    RestartEngine();
    ASSERT_TRUE(SceneManager::Get().LoadBuildList());
  }
  // Looked up on every call, so no reference to a system from before a Restart is kept.
  NavigationSystem& nav() { return *engine().GetSystem<NavigationSystem>(); }
  // Loads the office scene; returns how many bakes that started.
  int LoadOffice() {
    // The counter runs on from load to load, so only the difference tells what this load did: 0
    // when a finished mesh was used, 1 when one was baked.
    const int before = nav().bakesStarted();
    SceneManager::Get().LoadScene(0);
    // Callers look at the mesh straight afterwards, so the load and any bake must be over within
    // these two ticks.
    Tick(2);
    return nav().bakesStarted() - before;
  }
  // The office's input as a load gathers it (from the scene file as it is now).
  NavMeshBakeInput OfficeInput() {
    // The scene is built on the side, never made active, and discarded once its input is gathered.
    // The input is used after that, so it must not depend on the scene still existing.
    auto scene = World::Get().NewScene("office", -1, "scenes/office.json");
    std::vector<DataError> errors;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns one.
    EXPECT_TRUE(BuildScene(ParseDocumentFile(contentDir() + "/scenes/office.json", "scenes/office.json"), *scene, errors));
    NavMeshBakeInput input = NavMeshBakeInput::FromScene(*scene);
    World::Get().DiscardScene(std::move(scene));
    return input;
  }
};

// Paths and snaps of a table of queries, in full: two meshes that agree here give agents
// the same routes.
struct QueryAnswers {
  std::vector<std::pair<NavMeshPathStatus, std::vector<Vec3>>> paths;
  std::vector<std::pair<bool, Vec3>> samples;
  // Compares the floats exactly, without a tolerance: a mesh read from a file has to give the same
  // corners as a fresh one, not merely close ones.
  bool operator==(const QueryAnswers&) const = default;
};

// Failed queries are recorded along with the successful ones, so two meshes must also agree on
// what cannot be reached.
QueryAnswers Ask(const NavMeshData& mesh) {
  const std::pair<Vec3, Vec3> routes[] = {
      {{0, 0, -9}, {0, 0, 9}},     // past the cabinet and the desk
      {{-2, 0, 5}, {5, 0, 6}},     // into the side room
      {{2, 0, -9}, {-2, 0, 2.2f}}, // to the desk's edge
      {{0, 0, -9}, {20, 0, 20}},   // off the mesh
      {{5.5f, 0, 7}, {-2.5f, 0, -9}},
  };
  QueryAnswers answers;
  for (const auto& [from, to] : routes) {
    NavMeshPath path;
    mesh.CalculatePath(from, to, path);
    answers.paths.emplace_back(path.status, path.corners);
  }
  // In order: half a metre above the floor, beyond the 0.3 reach; the middle of the desk; the seam
  // at x = 3 where corridor and side room meet; and the half-metre gap between the cabinet, which
  // ends at x = 2.5, and the corridor's edge at 3.
  for (const Vec3& p : {Vec3(0, 0.5f, 0), Vec3(-1, 0, 2), Vec3(3, 0, 6), Vec3(2.9f, 0, -3)}) {
    // A fresh hit for each point, since its position is recorded even when nothing was found.
    NavMeshHit hit;
    const bool found = mesh.SamplePosition(p, hit, 0.3f);
    answers.samples.emplace_back(found, hit.position);
  }
  return answers;
}

TEST_F(BakedFileTest, AMatchingFileIsLoadedInsteadOfBakingAndAnswersEveryQueryAsAFreshBake) {
  const NavMeshContentBake bake = NavMeshContent::BakeAll();
  ASSERT_TRUE(bake.errors.empty()) << JoinErrors(bake.errors);
  EXPECT_EQ(bake.written, std::vector<std::string>{FILE_NAME}) << "the scene without walkable ground gets no file";

  // Without this the comparison below would prove little: a load that ignored the file and baked
  // would agree with the fresh bake just as well.
  EXPECT_EQ(LoadOffice(), 0);
  const NavMeshData* loaded = nav().navMesh();
  ASSERT_NE(loaded, nullptr);
  std::string error;
  // Baked from the scene that was just loaded, so both meshes come from the same input.
  const auto fresh = NavMeshBaker::Bake(NavMeshBakeInput::FromScene(*World::Get().activeScene()), error);
  ASSERT_NE(fresh, nullptr) << error;
  EXPECT_EQ(loaded->polygonCount(), fresh->polygonCount());
  EXPECT_EQ(loaded->vertexCount(), fresh->vertexCount());
  const QueryAnswers fromFile = Ask(*loaded);
  EXPECT_EQ(fromFile, Ask(*fresh));
  EXPECT_EQ(fromFile.paths[0].first, NavMeshPathStatus::PathComplete);
  // A straight route has two corners, start and end; a third means at least one bend.
  EXPECT_GE(fromFile.paths[0].second.size(), 3u) << "the route bends round the furniture";
  // Sample 1 is the desk's centre. The desk covers z 1.5 to 2.5, so walkable ground is at least
  // 0.5 away, more than the reach of 0.3.
  EXPECT_FALSE(fromFile.samples[1].first) << "the desk is cut out";

  // A second bake of unchanged content writes nothing.
  const NavMeshContentBake again = NavMeshContent::BakeAll();
  EXPECT_TRUE(again.written.empty());
  EXPECT_EQ(again.unchanged, std::vector<std::string>{FILE_NAME});
}

TEST_F(BakedFileTest, AStaleFileIsNamedOnceAndTheSceneIsBakedFromWhatItHoldsNow) {
  ASSERT_TRUE(NavMeshContent::BakeAll().errors.empty());
  // The desk moved after the bake.
  std::string moved = OFFICE;
  // The searched text is 10 characters long and must match OFFICE's spacing exactly; if it were
  // not found, replace would throw.
  moved.replace(moved.find("[-1, 0, 2]"), 10, "[-1, 0, 6]");
  Write("scenes/office.json", moved);

  testing_support::LogCapture log(static_cast<int>(LogLevel::Warning));
  EXPECT_EQ(LoadOffice(), 1);
  ASSERT_NE(nav().navMesh(), nullptr);
  NavMeshHit hit;
  // A reach of 0.1 cannot get from the middle of the desk to its edge, 0.5 away, so the answer
  // depends on whether the point itself is walkable.
  EXPECT_TRUE(NavMesh::SamplePosition({-1, 0, 2}, hit, 0.1f)) << "the desk's old place is walkable";
  EXPECT_FALSE(NavMesh::SamplePosition({-1, 0, 6}, hit, 0.1f));
  ASSERT_EQ(log.count(), 1u);
  EXPECT_TRUE(log.Contains(FILE_NAME));
  EXPECT_TRUE(log.Contains("stale"));

  // Later loads of the same scene do not repeat it.
  SceneManager::Get().LoadScene(1);
  Tick(2);
  LoadOffice();
  Restart();  // a new game process reports it again, once
  testing_support::LogCapture second(static_cast<int>(LogLevel::Warning));
  EXPECT_EQ(LoadOffice(), 1);
  EXPECT_EQ(second.count(), 1u);
  // The first capture is still listening: one warning before the restart, none from the load in
  // between, one after it.
  EXPECT_EQ(log.count(), 2u);
}

// A baked file damaged one way or another, and the word its refusal must hold.
struct Damage {
  // The function gets the whole good file and, separately, the tile that follows its header; each
  // case uses the one it needs. The reason must turn up both in Decode's message and in the log of
  // a load.
  const char* name;
  std::function<std::string(const std::string& file, const std::string& tile)> apply;
  const char* reason;
};

// Edits a copy of the tile and wraps it in a header made anew, so that checksum and key both fit.
// What is left to refuse such a file is a check of the tile's own contents.
std::string Reencoded(std::string tile, const std::function<void(std::string&)>& edit, const Sha256Digest& key) {
  edit(tile);
  const auto bytes = NavMeshFile::Encode(key, std::vector<unsigned char>(tile.begin(), tile.end()));
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(BakedFileTest, ADamagedFileIsRefusedWithItsReasonAndTheSceneBakedInstead) {
  ASSERT_TRUE(NavMeshContent::BakeAll().errors.empty());
  const std::string good = Read(FILE_NAME);
  const std::string tile = good.substr(NavMeshFile::HEADER_SIZE);
  // The re-encoded files carry the scene's true key, so that they are not taken for stale ones
  // before the tile is looked at.
  const Sha256Digest key = OfficeInput().Key();
  // Offsets of the tile header's counts (dtMeshHeader: six ints, then the counts).
  constexpr size_t POLY_COUNT_AT = 24, VERT_COUNT_AT = 28, DETAIL_MESH_COUNT_AT = 36;
  const std::vector<Damage> damages = {
      {"empty", [](const std::string&, const std::string&) { return std::string(); }, "truncated"},
      {"cut in the header", [](const std::string& f, const std::string&) { return f.substr(0, 40); }, "truncated"},
      {"cut in the mesh", [](const std::string& f, const std::string&) { return f.substr(0, f.size() - 97); }, "truncated"},
      {"trailing bytes", [](const std::string& f, const std::string&) { return f + "xyz"; }, "trailing"},
      {"another file", [](const std::string&, const std::string&) { return std::string(200, 'a'); }, "not a baked"},
      {"a newer format",
       [](const std::string& f, const std::string&) {
         std::string d = f;
         // The version starts at byte 8 of the file header. One above the current version must be
         // refused even though the rest of the file is intact.
         d[8] = static_cast<char>(NavMeshFile::FORMAT_VERSION + 1);
         return d;
       },
       "format version"},
      {"a flipped mesh byte",
       [](const std::string& f, const std::string&) {
         std::string d = f;
         // Flipping a bit always changes the byte, and the length stays the same, so the size
         // checks have nothing to object to.
         d[NavMeshFile::HEADER_SIZE + 300] ^= 0x10;
         return d;
       },
       "checksum"},
      // Damage that a checksum made after it cannot catch: the tile itself must be checked.
      {"polygon count beyond the data",
       [&](const std::string&, const std::string& t) {
         return Reencoded(t,
                          [](std::string& d) {
                            // Both counts go up together so that they still agree with each other.
                            // What no longer fits is the size: one more polygon and one more
                            // detail mesh need more bytes than the tile has.
                            for (size_t at : {POLY_COUNT_AT, DETAIL_MESH_COUNT_AT}) d[at] = static_cast<char>(d[at] + 1);
                          },
                          key);
       },
       "bytes"},
      {"polygon naming a vertex it lacks",
       [&](const std::string&, const std::string& t) {
         return Reencoded(t,
                          [](std::string& d) {
                            int verts = 0;
                            std::memcpy(&verts, d.data() + VERT_COUNT_AT, 4);
                            // The first polygon's first vertex index (after header and vertices).
                            const size_t at = 100 + static_cast<size_t>(verts) * 12 + 4;
                            const unsigned short bad = static_cast<unsigned short>(verts + 5);
                            std::memcpy(d.data() + at, &bad, 2);
                          },
                          key);
       },
       "vertex"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    const std::string bytes = damage.apply(good, tile);
    // Decode is asked directly first, which gives the exact status and message; the same bytes
    // then go through a real load.
    const NavMeshFile::ReadResult read = NavMeshFile::Decode(bytes, OfficeInput());
    EXPECT_EQ(read.status, NavMeshFile::Status::Refused);
    EXPECT_EQ(read.mesh, nullptr);
    EXPECT_NE(read.message.find(damage.reason), std::string::npos) << read.message;

    Write(FILE_NAME, bytes);
    // A new engine for each round: otherwise the mesh baked in the round before could serve this
    // load, and no bake would be counted.
    Restart();
    // Listens at Error level: a refused file is logged as an error, whereas a stale one is a
    // warning.
    testing_support::LogCapture log(static_cast<int>(LogLevel::Error));
    EXPECT_EQ(LoadOffice(), 1);
    EXPECT_TRUE(log.Contains(FILE_NAME));
    EXPECT_TRUE(log.Contains(damage.reason));
    ASSERT_NE(nav().navMesh(), nullptr);
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -9}, {0, 0, 9}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  }
}

// Validates all content but keeps only the errors about files below navmeshes/, so faults reported
// elsewhere do not disturb the counts. Searching backwards from position 0 can match only at the
// very start, which makes it a prefix test.
std::vector<DataError> NavMeshFileErrors() {
  std::vector<DataError> found;
  for (const DataError& e : ContentValidator::ValidateAll().errors)
    if (e.file.rfind("navmeshes/", 0) == 0) found.push_back(e);
  return found;
}

TEST_F(BakedFileTest, TheValidatorReportsMissingStaleDamagedAndLeftoverFiles) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* file;  // the one file reported, or null for none
    const char* words;
  };
  std::string moved = OFFICE;
  moved.replace(moved.find("[1.5, 0, -3]"), 12, "[1.5, 0, -4]");
  // The leftover case has to be last. Each round starts with BakeAll, which would remove that
  // file, and the check after the loop expects it to be still there.
  const std::vector<Case> cases = {
      {"up to date", [] {}, nullptr, ""},
      {"missing", [&] { fs::remove(contentDir() + "/" + FILE_NAME); }, FILE_NAME, "missing"},
      {"stale", [&] { Write("scenes/office.json", moved); }, FILE_NAME, "stale"},
      {"damaged", [&] { Write(FILE_NAME, Read(FILE_NAME).substr(0, 120)); }, FILE_NAME, "refused"},
      {"left over", [&] { Write("navmeshes/gone.navmesh", Read(FILE_NAME)); }, "navmeshes/gone.navmesh",
       "no scene marks walkable ground"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the scene back and bakes again, so that each change starts from matching content and no
    // case carries over into the next.
    Write("scenes/office.json", OFFICE);
    const NavMeshContentBake bake = NavMeshContent::BakeAll();
    ASSERT_TRUE(bake.errors.empty()) << JoinErrors(bake.errors);
    c.change();
    const std::vector<DataError> errors = NavMeshFileErrors();
    if (!c.file) {
      EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
      continue;
    }
    // Stops the test here if the count is off, because the first element is read below.
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    EXPECT_EQ(errors[0].file, c.file);
    EXPECT_NE(errors[0].message.find(c.words), std::string::npos) << errors[0].message;
    EXPECT_NE(errors[0].message.find("plimsett-navbake"), std::string::npos) << "says how to mend it";
  }
  // A re-bake mends them all, removing the leftover.
  const NavMeshContentBake bake = NavMeshContent::BakeAll();
  EXPECT_EQ(bake.removed, std::vector<std::string>{"navmeshes/gone.navmesh"});
  EXPECT_TRUE(NavMeshFileErrors().empty());
}

TEST_F(BakedFileTest, WithoutABakedMeshFolderAMissingFileIsNoFault) {
  // BakeAll has not run in this test, so the content has no mesh folder. The load bakes the scene,
  // and the validator has nothing to report.
  EXPECT_FALSE(NavMeshContent::shipsBakedMeshes());
  EXPECT_TRUE(NavMeshFileErrors().empty());
  EXPECT_EQ(LoadOffice(), 1);
  EXPECT_NE(nav().navMesh(), nullptr);
}

TEST(NavMeshFilePathTest, SceneFilesMapIntoTheMeshFolder) {
  // The path below scenes/ is kept, subfolders included. The answer is empty for an empty path, a
  // file with no name before its extension, another folder or another extension.
  const std::pair<const char*, const char*> cases[] = {
      {"scenes/level_02.json", "navmeshes/level_02.navmesh"},
      {"scenes/levels/test.json", "navmeshes/levels/test.navmesh"},
      {"", ""},
      {"scenes/.json", ""},
      {"other/level.json", ""},
      {"scenes/level.txt", ""},
  };
  for (const auto& [scene, file] : cases) EXPECT_EQ(NavMeshFile::PathForScene(scene), file) << scene;
}

TEST(Sha256Test, KnownDigests) {
  // The 56-byte text is a boundary case: with the padding byte and the 8-byte length it comes to
  // 65 bytes, one more than a 64-byte block, so a second block is needed.
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [text, hex] : cases) {
    EXPECT_EQ(Sha256::Hex(Sha256::Of(text.data(), text.size())), hex) << text.size();
    Sha256 pieces;  // the same bytes given in uneven pieces
    // Pieces of 63 bytes are one short of a block, so they keep straddling block edges. The
    // million bytes go in as 15873 full pieces and a last one of 1 byte; the empty text calls
    // Update not at all, and Finish must still give its digest.
    for (size_t at = 0; at < text.size(); at += 63) pieces.Update(text.data() + at, std::min<size_t>(63, text.size() - at));
    EXPECT_EQ(Sha256::Hex(pieces.Finish()), hex) << text.size();
  }
}

}  // namespace
