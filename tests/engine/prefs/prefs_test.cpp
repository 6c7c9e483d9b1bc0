/*
 * Checks that preferences come back unchanged after a restart and that damaged files never stop
 * the engine from starting. Values are set in memory, Save or shutdown writes them to one file,
 * and RestartEngine makes the next reads depend on that file alone. Tests that need a broken or
 * stale file write its bytes directly between a save and a restart. After a restart the store is
 * fetched again with Get, and LogCapture counts the errors that loading reports.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Floats are compared by their bits because == would reject a NaN that came back intact and accept
// 0.0 in place of -0.0.
uint32_t BitsOf(float f) { return std::bit_cast<uint32_t>(f); }

class PrefsTest : public testing_support::EngineTest {
 protected:
  std::string filePath() const { return dataDir() + "/" + PreferenceStore::FILE_NAME; }
};

TEST_F(PrefsTest, EveryTypeSurvivesARestartBitExactly) {
  const std::vector<float> floats{0.1f,
                                  -0.0f,
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::max(),
                                  -std::numeric_limits<float>::infinity(),
                                  std::bit_cast<float>(0x7fc12345u),  // NaN with a payload
                                  1.0f / 3.0f};
  // These strings are hard to keep in a text file: an empty one, characters that need escaping, a
  // NUL in the middle, multi-byte UTF-8 and bytes that are not UTF-8. The explicit length of 10 is
  // needed because the literal would otherwise end at the NUL.
  const std::vector<std::string> texts{"",
                                       "plain",
                                       "quotes \" and \\ and\nnew lines\t",
                                       std::string("nul\0inside", 10),
                                       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
                                       "\xff\xfe not UTF-8 \xc0\x80"};
  PreferenceStore& p = PreferenceStore::Get();
  p.SetInt("int.min", std::numeric_limits<int>::min());
  p.SetInt("int.max", std::numeric_limits<int>::max());
  for (size_t i = 0; i < floats.size(); ++i) p.SetFloat("float." + std::to_string(i), floats[i]);
  for (size_t i = 0; i < texts.size(); ++i) p.SetString("text." + std::to_string(i), texts[i]);
  // Keys may hold bytes that are not UTF-8, just like values.
  p.SetInt("\xff odd key", 7);
  ASSERT_TRUE(p.Save());

  RestartEngine();
  PreferenceStore& q = PreferenceStore::Get();
  EXPECT_EQ(q.GetInt("int.min"), std::numeric_limits<int>::min());
  EXPECT_EQ(q.GetInt("int.max"), std::numeric_limits<int>::max());
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(BitsOf(q.GetFloat("float." + std::to_string(i))), BitsOf(floats[i])) << i;
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(q.GetString("text." + std::to_string(i)), texts[i]) << i;
  EXPECT_EQ(q.GetInt("\xff odd key"), 7);
  // 2 + 7 + 6 + 1 = 16 keys: nothing was lost, merged or added on the way.
  EXPECT_EQ(q.keyCount(), 2 + floats.size() + texts.size() + 1);
}

TEST_F(PrefsTest, SlotsAreTypedAndKeysCanBeDeleted) {
  PreferenceStore& p = PreferenceStore::Get();
  EXPECT_FALSE(p.HasKey("Coins"));
  // A missing key gives the caller's default, and asking for it does not create the key.
  EXPECT_EQ(p.GetInt("Coins", 5), 5);
  p.SetInt("Coins", 120);
  EXPECT_TRUE(p.HasKey("Coins"));
  EXPECT_EQ(p.GetFloat("Coins", 2.5f), 2.5f) << "another type reads as the default";
  EXPECT_EQ(p.GetString("Coins", "none"), "none");
  // Setting a key with another type replaces the old value, so the integer is gone and not merely
  // hidden.
  p.SetString("Coins", "many");  // a key holds one type at a time
  EXPECT_EQ(p.GetInt("Coins", -1), -1);
  EXPECT_EQ(p.GetString("Coins"), "many");
  p.SetFloat("Volume", 0.5f);
  p.DeleteKey("Coins");
  EXPECT_FALSE(p.HasKey("Coins"));
  EXPECT_TRUE(p.HasKey("Volume"));
  p.Save();
  // The file still holds Volume from the save above. The emptied store has to be written as well,
  // or the restart would bring it back.
  p.DeleteAll();
  EXPECT_EQ(p.keyCount(), 0u);
  EXPECT_TRUE(p.Save());
  RestartEngine();
  EXPECT_EQ(PreferenceStore::Get().keyCount(), 0u) << "erase-all reaches the file";
}

TEST_F(PrefsTest, ReadsNeverTouchTheDisk) {
  PreferenceStore& p = PreferenceStore::Get();
  p.SetInt("Level", 12);
  p.SetString("Weapon", "Sword");
  ASSERT_TRUE(p.Save());
  // With the file gone, correct answers can come from memory alone.
  fs::remove(filePath());
  EXPECT_EQ(p.GetInt("Level"), 12);
  EXPECT_EQ(p.GetString("Weapon"), "Sword");
  EXPECT_TRUE(p.HasKey("Level"));
}

TEST_F(PrefsTest, ShutdownFlushesPendingChanges) {
  PreferenceStore::Get().SetInt("Level", 3);
  EXPECT_TRUE(PreferenceStore::Get().hasUnsavedChanges());
  // There is no Save here: shutting the engine down must write the pending change by itself.
  RestartEngine();
  EXPECT_EQ(PreferenceStore::Get().GetInt("Level"), 3);
}

TEST_F(PrefsTest, DumpStateHoldsPlainValues) {
  PreferenceStore& p = PreferenceStore::Get();
  p.SetInt("LevelComplete", 4);
  p.SetFloat("Sound", 0.25f);
  p.SetString("Name", "Pat");
  const nlohmann::json state = engine().DumpState();
  // The values appear without type tags. 0.25 is exact in both float and double, so the JSON
  // comparison needs no tolerance.
  EXPECT_EQ(state["prefs"], (nlohmann::json{{"LevelComplete", 4}, {"Sound", 0.25}, {"Name", "Pat"}}));
}

TEST_F(PrefsTest, StaleTemporaryFileIsIgnoredAndRemoved) {
  PreferenceStore::Get().SetInt("Level", 8);
  PreferenceStore::Get().Save();
  // The header announces 999 bytes but no body follows, as when a write is interrupted. The real
  // file beside it is whole, so the leftover must be dropped without an error or any effect on the
  // values.
  WriteAll(filePath() + ".tmp", "PLIMSETT-PREFERENCES 1 999 0000");  // a flush cut short
  testing_support::LogCapture errors;
  RestartEngine();
  EXPECT_EQ(PreferenceStore::Get().GetInt("Level"), 8);
  EXPECT_FALSE(fs::exists(filePath() + ".tmp"));
  EXPECT_EQ(errors.count(), 0u);
}

TEST_F(PrefsTest, AFailedFlushIsReportedAndKeepsTheChangesPending) {
  testing_support::TempDir dir;
  // A regular file cannot contain another, so opening the path below it fails whatever the user's
  // permissions are.
  WriteAll(dir.path() + "/blocker", "a file where a directory should be");
  PreferenceStore p(dir.path() + "/blocker/preferences.dat");
  p.SetInt("Coins", 1);
  testing_support::LogCapture errors;
  EXPECT_FALSE(p.Save());
  // The changes stay marked as unsaved, so a later Save can try again.
  EXPECT_TRUE(p.hasUnsavedChanges());
  EXPECT_EQ(errors.count(), 1u);
}

TEST_F(PrefsTest, AFlushBatchWritesEverythingOnceAtItsEnd) {
  PreferenceStore& p = PreferenceStore::Get();
  {
    // Batches nest. A Save inside one returns true but only notes that a flush is wanted; the
    // write happens when the outermost batch goes out of scope.
    PreferenceStore::FlushBatch outer(p);
    p.SetInt("Sound", 1);
    EXPECT_TRUE(p.Save());
    {
      PreferenceStore::FlushBatch inner(p);
      p.SetString("Weapon", "0");
      p.Save();
    }
    // The inner batch has ended by now and a save was asked for in it, yet it must leave the
    // writing to the outer one.
    EXPECT_FALSE(fs::exists(filePath())) << "nothing reaches the disk before the outer batch ends";
    p.SetInt("FirstStart", 1);
    p.Save();
  }
  // Checked after the closing brace, where the outer batch's destructor has written all three
  // values in one go.
  EXPECT_FALSE(p.hasUnsavedChanges());
  RestartEngine();
  EXPECT_EQ(PreferenceStore::Get().GetInt("Sound"), 1);
  EXPECT_EQ(PreferenceStore::Get().GetString("Weapon"), "0");
  EXPECT_EQ(PreferenceStore::Get().GetInt("FirstStart"), 1);
}

TEST_F(PrefsTest, ABatchWithoutAFlushAskedForWritesNothing) {
  PreferenceStore& p = PreferenceStore::Get();
  {
    PreferenceStore::FlushBatch batch(p);
    // A batch delays flushes that were asked for and does not cause one itself.
    p.SetInt("Level", 2);  // set, never saved
  }
  EXPECT_FALSE(fs::exists(filePath()));
  EXPECT_TRUE(p.hasUnsavedChanges()) << "left to the next flush, as outside a batch";
}

// Damaged files: each loads as empty with one logged error, and the bad file is kept aside.
struct BadFile {
  const char* name;
  // Takes the bytes of a good file and returns the damaged ones. A plain function pointer is
  // enough because the lambdas below capture nothing.
  std::string (*make)(const std::string& good);
  // Lets the test framework print a case by its name instead of as raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const BadFile& b) { return os << b.name; }
};

class BadFileTest : public PrefsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, LoadsEmptyAndKeepsTheFileAside) {
  PreferenceStore& p = PreferenceStore::Get();
  for (int i = 0; i < 20; ++i) p.SetInt("key" + std::to_string(i), i * 1000);
  p.SetString("Name", "Pat");
  ASSERT_TRUE(p.Save());
  // The damage starts from a file the store has just written, so apart from the change made here
  // it is in the current format.
  const std::string bad = GetParam().make(ReadAll(filePath()));
  WriteAll(filePath(), bad);

  testing_support::LogCapture errors;
  RestartEngine();
  EXPECT_EQ(PreferenceStore::Get().keyCount(), 0u);
  // One damaged file gives one message, which names the file so that the user can find it.
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("preferences.dat"));
  // The bad file is moved away, not copied, which leaves the path free for the next save.
  EXPECT_FALSE(fs::exists(filePath()));
  EXPECT_EQ(ReadAll(filePath() + ".bad"), bad) << "the bad file is kept as it was";

  // The game goes on from defaults and its next flush writes a good file.
  PreferenceStore::Get().SetInt("Level", 1);
  EXPECT_TRUE(PreferenceStore::Get().Save());
  RestartEngine();
  EXPECT_EQ(PreferenceStore::Get().GetInt("Level"), 1);
  // The count is still one: the file written after the damage loads without a further error.
  EXPECT_EQ(errors.count(), 1u);
}

// The names go into the test names, so they are made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Damage, BadFileTest,
    ::testing::Values(
        BadFile{"truncated_in_the_body", [](const std::string& g) { return g.substr(0, g.size() * 2 / 3); }},
        BadFile{"truncated_in_the_header", [](const std::string& g) { return g.substr(0, 12); }},
        BadFile{"empty", [](const std::string&) { return std::string(); }},
        BadFile{"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage", 24); }},
        BadFile{"one_flipped_byte",
                [](const std::string& g) {
                  std::string b = g;
                  // Changes one bit near the end of the body. The length still agrees with the
                  // header, so the checksum is what has to notice it.
                  b[b.size() - 10] ^= 0x01;
                  return b;
                }},
        BadFile{"valid_json_without_header", [](const std::string&) { return std::string("{\"Coins\": 5}"); }},
        BadFile{"right_checksum_wrong_types",
                [](const std::string&) {
                  // The length and checksum are computed to match, so this body passes both and is
                  // refused only because the value of an int entry is a string.
                  const std::string body = "{\"entries\": [{\"key\": \"Coins\", \"type\": \"int\", \"value\": \"5\"}]}\n";
                  // The fixed text, a size of up to 20 digits and 8 hex digits need at most 54
                  // characters with the ending NUL, so 80 is enough.
                  char header[80];
                  std::snprintf(header, sizeof header, "PLIMSETT-PREFERENCES 1 %zu %08x\n", body.size(),
                                detail::Crc32(body));
                  return header + body;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceFile, TwoBadFilesInARowAreBothKept) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/preferences.dat";
  testing_support::LogCapture errors;
  // The second failure finds the .bad name taken and must choose .bad.1 rather than overwrite the
  // first file, which may be the user's only copy.
  for (const char* junk : {"first junk", "second junk"}) {
    WriteAll(path, junk);
    PreferenceStore p(path);
    EXPECT_FALSE(p.Load());
  }
  EXPECT_EQ(ReadAll(path + ".bad"), "first junk");
  EXPECT_EQ(ReadAll(path + ".bad.1"), "second junk");
  EXPECT_EQ(errors.count(), 2u);
}

TEST(PreferenceFile, TheFileIsReadableText) {
  detail::PreferenceMap values{{"Coins", 120}, {"Volume", 0.75f}, {"Name", std::string("Sam")}};
  const std::string text = detail::EncodePreferences(values);
  // Searching backwards from position 0 can match only at the start, so this tests that the text
  // begins with the header.
  EXPECT_EQ(text.rfind("PLIMSETT-PREFERENCES 1 ", 0), 0u);
  EXPECT_NE(text.find("\"Coins\""), std::string::npos);
  // Floats are stored as the hex of their bits, which is how NaNs and -0.0 survive. 0.75 is 1.5 *
  // 2^-1, so its exponent field is 126 and the bits are 3f400000.
  EXPECT_NE(text.find("\"3f400000\""), std::string::npos);
  detail::PreferenceMap back;
  std::string error;
  ASSERT_TRUE(detail::DecodePreferences(text, back, error)) << error;
  // The round trip must keep the types as well as the values, since a key read as another type
  // gives the default.
  EXPECT_EQ(back, values);
}

}  // namespace
