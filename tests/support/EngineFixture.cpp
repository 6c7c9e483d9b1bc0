/*
 * Gives tests a headless engine over a throwaway data folder, a content folder of their own where
 * needed, and a record of log messages. SetUp makes the folder before it builds the engine,
 * because MakeConfig reads its path; TearDown goes in the reverse order.
 */
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "plimsett-test-XXXXXX").string();
  // mkdtemp creates the folder and overwrites the X's in place, hence the writable buffer.
  _path = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  fs::remove_all(_path, ec);
}

engine::EngineConfig EngineTest::MakeConfig() {
  engine::EngineConfig config;
  config.dataDir = _dataDir;
  config.headless = true;
  config.deterministicLoading = true;
  return config;
}

engine::EngineConfig OwnContentEngineTest::MakeConfig() {
  engine::EngineConfig config = EngineTest::MakeConfig();
  config.contentDir = _content.path();
  return config;
}

void OwnContentEngineTest::WriteContent(const std::string& relative, const std::string& bytes) const {
  // An absolute path here would replace the content folder instead of extending it.
  const fs::path path = fs::path(_content.path()) / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as an empty string, just like an empty one.
std::string OwnContentEngineTest::ReadContent(const std::string& relative) const {
  std::ifstream in(fs::path(_content.path()) / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void EngineTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "plimsett-test-XXXXXX").string();
  _dataDir = mkdtemp(pattern.data());
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  _engine = std::make_unique<engine::Engine>(MakeConfig());
}

void EngineTest::TearDown() {
  _engine.reset();
  std::error_code ec;
  fs::remove_all(_dataDir, ec);
}

void EngineTest::RestartEngine() {
  // Destroyed first, so two engines never share the data folder, whose files stay for the next
  // one.
  _engine.reset();
  _engine = std::make_unique<engine::Engine>(MakeConfig());
}

void EngineTest::Tick(int frames, double dt) {
  for (int i = 0; i < frames; ++i) _engine->Tick(dt);
}

LogCapture::LogCapture(int minimumLevel) : _minimum(minimumLevel) {
  _handle = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, std::string_view text) {
    if (static_cast<int>(level) >= _minimum) _messages.emplace_back(text);
  });
}

// The handler holds this object's address, so it must not outlast it.
LogCapture::~LogCapture() { engine::Log::OnMessage().Unsubscribe(_handle); }

bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& m : _messages)
    if (m.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
