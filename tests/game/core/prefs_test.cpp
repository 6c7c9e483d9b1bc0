/*
 * Checks how the typed preference wrappers keep a cached value, the preference store and their
 * change events in step. A wrapper loads its key at construction, and the types differ in whether
 * that step also writes a default. An effective change updates the store, flushes it and raises
 * OnChanged. The tests look at the store directly, and use an extra key with an unsaved write to
 * detect whether a wrapper flushed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/PrefsDouble.h"
#include "game/core/PrefsFloat.h"
#include "game/core/PrefsInt.h"
#include "game/core/PrefsIntArray.h"
#include "game/core/PrefsString.h"
#include "tests/support/EngineFixture.h"

using engine::PreferenceStore;
using namespace game;

namespace {

// A key written straight into the store leaves it with unsaved changes until something
// flushes it.
constexpr const char* SENTINEL = "Sentinel";

// Tests call ArmSentinel just before the step under test and ask SentinelWasFlushed after it.
// Arming too early would let a flush from constructing a wrapper count as the result.
class PrefsTest : public testing_support::EngineTest {
 protected:
  PreferenceStore& store() { return PreferenceStore::Get(); }
  void ArmSentinel() { store().SetInt(SENTINEL, 7); }
  // The key must still exist as well as be saved; otherwise a store that had simply lost its
  // pending writes would pass as flushed.
  bool SentinelWasFlushed() { return store().HasKey(SENTINEL) && !store().hasUnsavedChanges(); }
};

// A default of zero leaves no key behind, so an absent key and a stored zero read the same. A
// stored value wins over the default: D holds 9 and stays 9 although 4 is passed.
TEST_F(PrefsTest, IntConstructionWritesOnlyNonZeroValues) {
  PrefsInt zeroDefault("A", 0);
  EXPECT_FALSE(store().HasKey("A"));
  PrefsInt keyOnly("B");
  EXPECT_FALSE(store().HasKey("B"));
  PrefsInt withDefault("C", 4);
  EXPECT_EQ(store().GetInt("C"), 4);
  store().SetInt("D", 9);
  PrefsInt stored("D", 4);
  EXPECT_EQ(stored.Value(), 9);
}

TEST_F(PrefsTest, NonZeroDefaultIsFlushedAtConstruction) {
  ArmSentinel();
  PrefsInt p("Gift", 4);
  EXPECT_TRUE(SentinelWasFlushed());
  EXPECT_EQ(store().GetInt("Gift"), 4);
}

// Equality is judged against the wrapper's cached value, not the store. The store holds 99 while
// the cache holds 5, so SetValue(5) counts as no change and the 99 survives.
TEST_F(PrefsTest, AssigningTheCachedValueNeitherWritesFlushesNorRaises) {
  PrefsInt i("I", 5);
  PrefsFloat f("F", 2.5f);
  PrefsString s("S", "abc");
  int raised = 0;
  i.OnChanged.Subscribe([&](int) { ++raised; });
  f.OnChanged.Subscribe([&](float) { ++raised; });
  s.OnChanged.Subscribe([&](const std::string&) { ++raised; });
  // Change the store behind the wrappers' back: a write would overwrite these.
  store().SetInt("I", 99);
  store().SetFloat("F", 99.0f);
  store().SetString("S", "other");
  ArmSentinel();

  i.SetValue(5);
  i.Add(0);
  f.SetValue(2.5f);
  s.SetValue("abc");

  EXPECT_EQ(raised, 0);
  EXPECT_EQ(store().GetInt("I"), 99);
  EXPECT_EQ(store().GetFloat("F"), 99.0f);
  EXPECT_EQ(store().GetString("S"), "other");
  EXPECT_FALSE(SentinelWasFlushed());
}

// The event carries the new total, not the step: from 0, adding 30 raises 30, and adding -5 raises
// 25. The default of 0 wrote nothing, so the stored value comes from these calls.
TEST_F(PrefsTest, EffectiveChangeWritesFlushesAndRaisesTheNewValue) {
  PrefsInt i("Coins", 0);
  std::vector<int> seen;
  i.OnChanged.Subscribe([&](int v) { seen.push_back(v); });
  ArmSentinel();
  i.Add(30);
  i.Add(-5);
  EXPECT_EQ(seen, (std::vector<int>{30, 25}));
  EXPECT_EQ(i.Value(), 25);
  EXPECT_TRUE(SentinelWasFlushed());
  EXPECT_EQ(store().GetInt("Coins"), 25);
}

// Unlike the int wrapper, a string wrapper creates its key even when the value is empty, and
// flushes at construction. The sentinel is therefore armed before the wrapper is built.
TEST_F(PrefsTest, StringForAnAbsentKeyReadsEmptyAndCreatesTheKey) {
  ArmSentinel();
  PrefsString s("Name");
  EXPECT_TRUE(s.HasValue());
  EXPECT_EQ(s.Value(), "");
  EXPECT_TRUE(store().HasKey("Name"));
  EXPECT_TRUE(SentinelWasFlushed());
  EXPECT_TRUE(store().HasKey("Name"));
}

// Whether the key exists decides if the default applies, not whether the text is empty, so a
// deliberately cleared text does not turn back into the fallback.
TEST_F(PrefsTest, StringWithDefaultKeepsAStoredEmptyText) {
  store().SetString("T", "");
  PrefsString s("T", "fallback");
  EXPECT_EQ(s.Value(), "");
  PrefsString fresh("U", "fallback");
  EXPECT_EQ(fresh.Value(), "fallback");
  EXPECT_EQ(store().GetString("U"), "fallback");
}

// The double wrapper has no equality shortcut: adding 0.0 still flushes and raises once. The value
// is kept as text, and that text must parse back to the identical double.
TEST_F(PrefsTest, DoubleAlwaysWritesAndRoundTripsExactly) {
  PrefsDouble d("Money", 0.1);
  int raised = 0;
  d.OnChanged.Subscribe([&](double) { ++raised; });
  ArmSentinel();
  d.Add(0.0);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(SentinelWasFlushed());
  PrefsDouble again("Money");
  EXPECT_EQ(again.Value(), 0.1);
  EXPECT_EQ(store().GetString("Money"), "0.1");
}

// The whole text has to be a number, so "1.5x" and the decimal comma in "1,5" are rejected rather
// than read as 1.5 or 1. An existing but unreadable key gives 0 even when a default is passed, and
// its text is left untouched; the default is for absent keys.
TEST_F(PrefsTest, UnparsableDoubleStaysZeroAndWritesNothing) {
  for (const char* text : {"", "abc", "1.5x", "1,5"}) {
    store().SetString("D", text);
    PrefsDouble d("D");
    EXPECT_EQ(d.Value(), 0.0) << text;
    EXPECT_EQ(store().GetString("D"), text);
    PrefsDouble withDefault("D", 3.0);
    EXPECT_EQ(withDefault.Value(), 0.0) << text;
  }
  PrefsDouble absent("Absent", 3.0);
  EXPECT_EQ(absent.Value(), 3.0);
  EXPECT_EQ(store().GetString("Absent"), "3");
}

// The list is stored as one JSON object without spaces, and the exact text matters because later
// runs parse it. The values cover a negative number and the largest 32-bit integer.
TEST_F(PrefsTest, IntArrayIsStoredAsCompactRecord) {
  PrefsIntArray a("Places");
  EXPECT_FALSE(store().HasKey("Places"));
  EXPECT_TRUE(a.Value().empty());
  std::vector<int32_t> seen;
  a.OnChanged.Subscribe([&](const std::vector<int32_t>& v) { seen = v; });
  a.SetValue({3, -1, 2147483647});
  EXPECT_EQ(store().GetString("Places"), R"({"Array":[3,-1,2147483647]})");
  EXPECT_EQ(seen, (std::vector<int32_t>{3, -1, 2147483647}));
  PrefsIntArray reread("Places");
  EXPECT_EQ(reread.Value(), (std::vector<int32_t>{3, -1, 2147483647}));
}

TEST_F(PrefsTest, DamagedIntArrayRecordStartsEmptyWithAWarning) {
  // The capture has to exist before the wrapper, because the warning is logged while the
  // constructor reads the record. One bad element discards the whole list: the result is empty,
  // not {1}.
  testing_support::LogCapture log(1);
  store().SetString("Places", R"({"Array":[1,"x"]})");
  PrefsIntArray a("Places");
  EXPECT_TRUE(a.Value().empty());
  EXPECT_TRUE(log.Contains("Places"));
  EXPECT_EQ(store().GetString("Places"), R"({"Array":[1,"x"]})") << "nothing written until assigned";
}

}  // namespace
