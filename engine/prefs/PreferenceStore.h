#pragma once
// The platform's key-value store for saved values: integer, float and text slots under text
// keys, kept in memory and written to one file in the data directory when flushed (Save).
//
// - Reads never touch the disk: the file is read once, when the engine starts.
// - A flush writes a temporary file, syncs it, renames it over the old file and syncs the
//   directory: a crash at any instant leaves either the old or the new contents.
// - Values come back bit-exactly after a restart (floats included: NaN payloads, -0, ...).
// - A file that cannot be read, or does not pass its length and checksum test, is renamed
//   aside (kept for inspection), logged once as an error, and the store starts empty.
// - A key holds one type at a time; reading it as another type gives the default.
// - Pending changes are flushed when the engine shuts down normally.
// Main thread only.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* FILE_NAME = "preferences.dat";

  // A store kept in `filePath`; nothing is read until Load.
  explicit PreferenceStore(std::string filePath);

  // The running engine's store.
  static PreferenceStore& Get();
  static PreferenceStore* TryGet();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Flushes to the file when something changed since the last flush. False (and a logged
  // error) when the file could not be written; the changes stay pending. Inside a flush
  // batch it only notes the flush, made (once) when the batch ends.
  bool Save();

  // Many values set at one moment (the defaults of a first start) reach the disk in one
  // flush, and so together or not at all: Save calls between BeginFlushBatch and
  // EndFlushBatch are held back until the outermost batch ends. Batches nest.
  void BeginFlushBatch() { ++_batchDepth; }
  bool EndFlushBatch();
  // A flush batch for the length of a scope.
  class FlushBatch {
   public:
    explicit FlushBatch(PreferenceStore& store) : _store(store) { _store.BeginFlushBatch(); }
    ~FlushBatch() { _store.EndFlushBatch(); }
    FlushBatch(const FlushBatch&) = delete;
    FlushBatch& operator=(const FlushBatch&) = delete;

   private:
    PreferenceStore& _store;
  };
  // Replaces the contents with the file's. A missing file is an empty store. False when the
  // file was unreadable (it is then kept aside and the store is empty).
  bool Load();

  bool hasUnsavedChanges() const { return _dirty; }
  size_t keyCount() const { return _values.size(); }
  const std::string& filePath() const { return _path; }
  // Every value as a plain {key: value} object (dumps, the debug console).
  nlohmann::json ToJson() const;

  // Engine use: the store PreferenceStore::Get() returns.
  static void SetCurrent(PreferenceStore* store);

  using Value = std::variant<int, float, std::string>;

 private:
  std::map<std::string, Value> _values;
  std::string _path;
  bool _dirty = false;
  int _batchDepth = 0;
  bool _flushHeld = false;  // a Save came during a batch
};

}  // namespace engine
