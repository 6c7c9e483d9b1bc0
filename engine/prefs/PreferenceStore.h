#pragma once
// Typed integer / float / text slots under text keys, kept in memory; Save() writes them to
// prefs.json in the data directory. One store per engine run, reloaded when an engine starts.

#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  static PreferenceStore& Get();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Flushes every slot to permanent storage.
  void Save();

  // Engine use: (re)loads from the data directory of the engine that starts.
  void LoadFrom(const std::string& directory);

 private:
  friend class PreferenceStoreSystem;
  using Slot = std::variant<int, float, std::string>;
  std::map<std::string, Slot> _slots;
  std::string _path;
};

}  // namespace engine
