#pragma once
// A fresh headless engine per test, with its own temporary data directory.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `frames` frames of `dt` seconds (1/60 s by default).
  void Tick(int frames = 1, double dt = 1.0 / 60.0);
  engine::Engine& engine() { return *_engine; }
  const std::string& dataDir() const { return _dataDir; }
  // Replaces the engine (same data directory): a restart of the game.
  void RestartEngine();

  virtual engine::EngineConfig MakeConfig();

 private:
  std::unique_ptr<engine::Engine> _engine;
  std::string _dataDir;
};

// A directory removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// An engine whose content folder is a temporary one of the test's own, so no game content
// takes part: write its files before EngineTest::SetUp, or later for what is read later.
class OwnContentEngineTest : public EngineTest {
 protected:
  engine::EngineConfig MakeConfig() override;
  // Writes `bytes` to the content-relative path, making its folders.
  void WriteContent(const std::string& relative, const std::string& bytes) const;
  std::string ReadContent(const std::string& relative) const;
  const std::string& contentDir() const { return _content.path(); }

 private:
  TempDir _content;
};

// Records every log message of the given level or above while alive.
class LogCapture {
 public:
  explicit LogCapture(int minimumLevel = 2);
  ~LogCapture();
  const std::vector<std::string>& messages() const { return _messages; }
  size_t count() const { return _messages.size(); }
  bool Contains(const std::string& fragment) const;

 private:
  std::vector<std::string> _messages;
  engine::EventHandle _handle;
  int _minimum;
};

}  // namespace testing_support
