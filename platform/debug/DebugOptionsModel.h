#pragma once
// What the debug options panel lists: actions and integer properties (read through a getter,
// written through a setter) grouped under named tabs, in the order they were added.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class DebugOptionKind { Action, IntProperty };

struct DebugOption {
  std::string name;
  DebugOptionKind kind = DebugOptionKind::Action;
  std::function<void()> action;       // actions
  std::function<int()> get;           // properties
  std::function<void(int)> set;       // properties; empty: read-only
};

struct DebugOptionsTab {
  std::string name;
  std::vector<DebugOption> options;
};

class DebugOptionsModel {
 public:
  // Adding a name that exists in the tab replaces that entry in place.
  void AddAction(const std::string& tab, const std::string& name, std::function<void()> action);
  void AddIntProperty(const std::string& tab, const std::string& name, std::function<int()> get,
                      std::function<void(int)> set = {});
  bool Remove(const std::string& tab, const std::string& name);
  void RemoveTab(const std::string& tab);
  void Clear() { _tabs.clear(); }

  const std::vector<DebugOptionsTab>& tabs() const { return _tabs; }
  const DebugOptionsTab* FindTab(const std::string& tab) const;
  const DebugOption* Find(const std::string& tab, const std::string& name) const;

  // Runs an action; false when there is no such action.
  bool Invoke(const std::string& tab, const std::string& name);
  // Nothing when there is no such property.
  std::optional<int> GetInt(const std::string& tab, const std::string& name) const;
  // False when there is no such property or it is read-only.
  bool SetInt(const std::string& tab, const std::string& name, int value);

 private:
  DebugOption& Put(const std::string& tab, DebugOption option);

  std::vector<DebugOptionsTab> _tabs;
};

}  // namespace platform
