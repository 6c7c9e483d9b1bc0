/*
 * Gives a benchmark a throwaway headless engine and removes what it wrote afterwards. The
 * temporary directory is made before the engine that uses it, and the engine is destroyed before
 * the directory is deleted.
 */
#pragma once
// A headless engine with its own temporary data directory, for benchmarks.

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace bench_support {

class BenchEngine {
 public:
  BenchEngine() {
    // mkdtemp replaces the six X's in place, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "plimsett-bench-XXXXXX").string();
    _dataDir = mkdtemp(pattern.data());
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::EngineConfig config;
    config.dataDir = _dataDir;
    config.headless = true;
    _engine = std::make_unique<engine::Engine>(config);
  }
  ~BenchEngine() {
    _engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
  engine::Engine& operator*() { return *_engine; }
  engine::Engine* operator->() { return _engine.get(); }
  const std::string& dataDir() const { return _dataDir; }

 private:
  std::string _dataDir;
  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace bench_support
