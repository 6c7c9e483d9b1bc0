/*
 * Puts small records through the Serializer's real files and checks what comes back. Progress and
 * OtherRecord name their type and list their fields in VisitFields, which is what lets one
 * record's file be asked for as the other. A load that cannot be met gives an empty result. A
 * wrong type and an absent file are silent, while damaged content and a failed delete are logged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/Serializer.h"
#include "tests/support/EngineFixture.h"

using namespace game;

namespace {

struct Progress {
  static constexpr const char* TYPE_NAME = "Progress";
  int level = 0;
  std::string name;
  std::vector<float> times;
  void VisitFields(engine::FieldVisitor& v) {
    v("level", level);
    v("name", name);
    v("times", times);
  }
};

struct OtherRecord {
  static constexpr const char* TYPE_NAME = "OtherRecord";
  int value = 0;
  void VisitFields(engine::FieldVisitor& v) { v("value", value); }
};

using SerializerTest = testing_support::EngineTest;

TEST_F(SerializerTest, SavesAndLoadsAnObject) {
  Progress p{12, "office", {1.5f, 2.25f}};
  ASSERT_TRUE(Serializer::Save("progress", p));
  EXPECT_TRUE(Serializer::IsFileExist("progress"));
  auto loaded = Serializer::Load<Progress>("progress");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->level, 12);
  EXPECT_EQ(loaded->name, "office");
  EXPECT_EQ(loaded->times, (std::vector<float>{1.5f, 2.25f}));
  EXPECT_EQ(Serializer::PathOf("progress"), engine::Application::persistentDataPath() + "/progress.dat");
}

TEST_F(SerializerTest, AnotherTypeLoadsAsNothingWithoutLogging) {
  OtherRecord o{3};
  ASSERT_TRUE(Serializer::Save("record", o));
  // The capture starts after the save, so the zero covers just the two loads. A file of another
  // type counts as nothing stored, the same as no file.
  testing_support::LogCapture log(1);
  EXPECT_FALSE(Serializer::Load<Progress>("record"));
  EXPECT_FALSE(Serializer::Load<Progress>("missing"));
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(SerializerTest, DamagedFileLoadsAsNothingAndIsLogged) {
  // Writing through PathOf puts the raw text exactly where Load looks, so the failure comes from
  // the content and not from a missing file.
  std::ofstream(Serializer::PathOf("broken"), std::ios::binary) << "not a saved object";
  testing_support::LogCapture log(2);
  EXPECT_FALSE(Serializer::Load<Progress>("broken"));
  EXPECT_EQ(log.count(), 1u);
}

TEST_F(SerializerTest, DeleteRemovesAndLogsAFailure) {
  Progress p;
  ASSERT_TRUE(Serializer::Save("gone", p));
  Serializer::Delete("gone");
  EXPECT_FALSE(Serializer::IsFileExist("gone"));
  // Opened after the first delete, so the one entry belongs to the second, whose file is already
  // gone.
  testing_support::LogCapture log(2);
  Serializer::Delete("gone");
  EXPECT_EQ(log.count(), 1u);
}

TEST_F(SerializerTest, NamesThatLeaveTheDataDirectoryAreRefused) {
  Progress p;
  std::string error;
  for (const char* name : {"../escape", "a/b", "..", ""}) {
    EXPECT_FALSE(Serializer::Save(name, p, &error)) << name;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Serializer::IsFileExist(name));
  }
}

}  // namespace
