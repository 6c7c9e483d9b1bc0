/*
 * Keeps debug options in tabs and looks both up by name with linear searches. Both Add methods
 * check their callback first and then go through Put, which keeps names unique within a tab.
 * Invoke, GetInt and SetInt start from Find and check the option's kind before calling its
 * callback.
 */
#include "platform/debug/DebugOptionsModel.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace platform {

// Finds or creates the tab, then replaces the option of the same name or appends a new one. A
// replacement takes over the whole entry, so an action can become a property without losing its
// place in the list.
DebugOption& DebugOptionsModel::Put(const std::string& tab, DebugOption option) {
  auto t = std::find_if(_tabs.begin(), _tabs.end(), [&](const DebugOptionsTab& x) { return x.name == tab; });
  if (t == _tabs.end()) {
    _tabs.push_back({tab, {}});
    // push_back may reallocate and leave t invalid, so it is taken again.
    t = std::prev(_tabs.end());
  }
  auto o = std::find_if(t->options.begin(), t->options.end(),
                        [&](const DebugOption& x) { return x.name == option.name; });
  if (o != t->options.end()) {
    *o = std::move(option);
    return *o;
  }
  t->options.push_back(std::move(option));
  return t->options.back();
}

void DebugOptionsModel::AddAction(const std::string& tab, const std::string& name, std::function<void()> action) {
  // Checked before Put, so a refused action doesn't create an empty tab.
  if (!action) {
    engine::Log::Error("debug options: action '{}' in '{}' has nothing to run; not added", name, tab);
    return;
  }
  DebugOption option;
  option.name = name;
  option.kind = DebugOptionKind::Action;
  option.action = std::move(action);
  Put(tab, std::move(option));
}

void DebugOptionsModel::AddIntProperty(const std::string& tab, const std::string& name, std::function<int()> get,
                                       std::function<void(int)> set) {
  // GetInt calls the getter without testing it and relies on this check.
  if (!get) {
    engine::Log::Error("debug options: property '{}' in '{}' has no getter; not added", name, tab);
    return;
  }
  DebugOption option;
  option.name = name;
  option.kind = DebugOptionKind::IntProperty;
  option.get = std::move(get);
  option.set = std::move(set);
  Put(tab, std::move(option));
}

bool DebugOptionsModel::Remove(const std::string& tab, const std::string& name) {
  for (auto& t : _tabs) {
    if (t.name != tab) continue;
    const auto before = t.options.size();
    std::erase_if(t.options, [&](const DebugOption& o) { return o.name == name; });
    const bool removed = t.options.size() != before;
    // This erases from the vector being looped over and ends the life of t, so the result is
    // computed first and the loop is left at once.
    if (t.options.empty()) RemoveTab(tab);
    return removed;
  }
  return false;
}

void DebugOptionsModel::RemoveTab(const std::string& tab) {
  std::erase_if(_tabs, [&](const DebugOptionsTab& t) { return t.name == tab; });
}

const DebugOptionsTab* DebugOptionsModel::FindTab(const std::string& tab) const {
  for (const auto& t : _tabs)
    if (t.name == tab) return &t;
  return nullptr;
}

const DebugOption* DebugOptionsModel::Find(const std::string& tab, const std::string& name) const {
  const DebugOptionsTab* t = FindTab(tab);
  if (!t) return nullptr;
  for (const auto& o : t->options)
    if (o.name == name) return &o;
  return nullptr;
}

bool DebugOptionsModel::Invoke(const std::string& tab, const std::string& name) {
  const DebugOption* o = Find(tab, name);
  if (!o || o->kind != DebugOptionKind::Action) return false;
  // A copy: the action may change the model (remove itself, add options).
  auto action = o->action;
  action();
  return true;
}

std::optional<int> DebugOptionsModel::GetInt(const std::string& tab, const std::string& name) const {
  const DebugOption* o = Find(tab, name);
  if (!o || o->kind != DebugOptionKind::IntProperty) return std::nullopt;
  return o->get();
}

bool DebugOptionsModel::SetInt(const std::string& tab, const std::string& name, int value) {
  const DebugOption* o = Find(tab, name);
  if (!o || o->kind != DebugOptionKind::IntProperty || !o->set) return false;
  // A copy for the same reason as in Invoke: the setter may replace or remove its own option while
  // it runs.
  auto set = o->set;
  set(value);
  return true;
}

}  // namespace platform
