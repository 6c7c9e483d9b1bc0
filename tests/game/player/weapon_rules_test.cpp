/*
 * Checks weapon rules at two levels. The plain tests pass literal values to free functions and a
 * small lock object, so they need no running engine. The fixture tests load the weapon table
 * through the asset database and build meshes from its rows, which makes them fail when the data
 * and the mesh code drift apart. The last test writes a broken table to a temporary folder and
 * reads the collected errors instead of a loaded asset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Random.h"
#include "engine/data/Asset.h"
#include "game/player/WeaponCycling.h"
#include "game/player/WeaponHitRules.h"
#include "engine/render/Mesh.h"
#include "game/player/WeaponMeshes.h"
#include "game/player/WeaponsConfig.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

TEST(WeaponHitRules, Thresholds) {
  struct Case { float strength; bool enemy, dwarf, boss; };
  // The strengths sit on both sides of each limit. Boss hits start at 5.0 and enemy hits at 10.0,
  // both inclusive, while a dwarf kill needs more than 10: 10.0 is refused and 10.01 passes.
  const Case cases[] = {
      {4.9f, false, false, false}, {5.0f, false, false, true}, {9.99f, false, false, true},
      {10.0f, true, false, true},  {10.01f, true, true, true}, {300.0f, true, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceptsEnemyHit(c.strength), c.enemy) << c.strength;
    EXPECT_EQ(AcceptsDwarfKill(c.strength), c.dwarf) << c.strength;
    EXPECT_EQ(AcceptsBossHit(c.strength), c.boss) << c.strength;
  }
}

TEST(WeaponHitRules, LockLastsFourTenthsOfScaledTime) {
  HitLock lock;
  EXPECT_FALSE(lock.IsActive(0.0));
  lock.Engage(10.0);
  EXPECT_TRUE(lock.IsActive(10.0));
  EXPECT_TRUE(lock.IsActive(10.39));
  // The end of the lock is exclusive: engaged at 10.0, it holds at 10.39 and is gone at exactly
  // 10.4.
  EXPECT_FALSE(lock.IsActive(10.4));
}

TEST(WeaponHitRules, SwingDirectionOfAShortSwingIsZero) {
  EXPECT_EQ(SwingDirection({0, 0, 0}), engine::Vec3(0.0f));
  EXPECT_EQ(SwingDirection({1e-6f, 0, 0}), engine::Vec3(0.0f));
  // A 3-4-5 triangle keeps the numbers exact: the length is 50, so the unit vector is 30/50 = 0.6
  // and 40/50 = 0.8.
  const auto d = SwingDirection({30, 40, 0});
  EXPECT_FLOAT_EQ(d.x, 0.6f);
  EXPECT_FLOAT_EQ(d.y, 0.8f);
}

TEST(WeaponCycling, WrapsAtBothEnds) {
  struct Case { const char* id; int n; bool next; const char* expected; };
  // An id past the end lands on the edge it wraps to, so "15" of 10 gives "0" going forward and
  // "9" going back. Text that is no number counts as 0, hence "abc" steps to "1".
  const Case cases[] = {
      {"9", 10, true, "0"}, {"0", 10, false, "9"}, {"4", 10, true, "5"}, {"4", 10, false, "3"},
      {"0", 1, true, "0"},  {"0", 1, false, "0"},
      // Stale or foreign ids are brought into the list instead of producing an unknown weapon.
      {"15", 10, true, "0"}, {"15", 10, false, "9"}, {"abc", 10, true, "1"}, {"-3", 10, true, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChangeWeaponId(c.id, c.n, c.next), c.expected) << c.id << " " << c.next;
}

class WeaponsConfigTest : public testing_support::EngineTest {};

TEST_F(WeaponsConfigTest, ShippedConfigHasTwelveWeaponsSeveralFloppy) {
  auto config = engine::AssetDatabase::Load<WeaponsConfig>(WeaponsConfig::ASSET_PATH);
  ASSERT_TRUE(config);
  ASSERT_GE(config->WeaponsCount(), 12);
  int floppy = 0;
  for (int i = 0; i < config->WeaponsCount(); ++i) {
    // Looking up every index as text proves that the ids run from "0" without a gap, which
    // stepping by number relies on.
    const Weapon* w = config->GetById(std::to_string(i));
    ASSERT_NE(w, nullptr) << i;
    floppy += w->IsHard() ? 0 : 1;
  }
  EXPECT_GE(floppy, 3);
  // The whole id has to match; a lookup that read only the leading digits would take this for 12.
  EXPECT_EQ(config->GetById("12x"), nullptr);
  // Every gift is floppy.
  engine::Random::InitState(7);
  // Asking fifty times after a fixed seed covers many draws, while a failure can still be
  // repeated.
  for (int i = 0; i < 50; ++i) {
    const Weapon* gift = config->GetById(config->GetFirstGift());
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->IsHard());
  }
}

// Every shape kind draws its whole length, and every piece of a floppy weapon has a mesh: a
// head kind the mesh code does not know would leave a bare handle in the hand.
TEST_F(WeaponsConfigTest, EveryShippedWeaponIsDrawnToItsTip) {
  auto config = engine::AssetDatabase::Load<WeaponsConfig>(WeaponsConfig::ASSET_PATH);
  ASSERT_TRUE(config);
  for (const Weapon& w : config->weapons) {
    const auto mesh = BuildWeaponMesh(w.mesh);
    ASSERT_TRUE(mesh) << w.id;
    EXPECT_LE(mesh->bounds().min.z, 0.0f) << w.id;
    // The weapon runs along +z from the origin. The tip may fall 3% short, so a length of 1.0 has
    // to reach at least 0.97.
    EXPECT_GE(mesh->bounds().max.z, w.mesh.totalLength() * 0.97f) << w.id;
    EXPECT_GE(mesh->bounds().max.x - mesh->bounds().min.x, w.mesh.headWidth * 0.5f) << w.id;
    // Only floppy weapons are drawn in separate pieces, so a hard one is done here.
    if (w.isHard) continue;
    for (int i = 0; i < w.mesh.segments; ++i) {
      const auto piece = BuildWeaponSegmentMesh(w.mesh, i);
      EXPECT_GT(piece->bounds().max.z - piece->bounds().min.z, SegmentLength(w.mesh) * 0.5f) << w.id << " piece " << i;
    }
  }
}

TEST_F(WeaponsConfigTest, BadTableIsReportedWithFields) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/bad.json";
  // Each fault has its own expected message: a zero trail length, an id that skips from 0 to 2, a
  // material name, and no row with isHard false. The stream is a temporary, so the file is closed
  // before the loader reads it.
  std::ofstream(path) << R"({"type": "WeaponsConfig", "weapons": [
      {"id": "0", "isHard": true, "bgSprite": "a", "frontSprite": "b", "trailLength": 0},
      {"id": "2", "isHard": true, "bgSprite": "a", "frontSprite": "b", "material": "gold"}]})";
  std::vector<engine::DataError> errors;
  engine::AssetDatabase::LoadJsonFile(path, "bad.json", errors);
  std::string all;
  for (const auto& e : errors) all += e.ToString() + "\n";
  EXPECT_NE(all.find("weapons[0].trailLength"), std::string::npos) << all;
  EXPECT_NE(all.find("weapons[1].id"), std::string::npos) << all;
  EXPECT_NE(all.find("weapons[1].material"), std::string::npos) << all;
  EXPECT_NE(all.find("no floppy weapon"), std::string::npos) << all;
}

}  // namespace
