/*
 * Keeps one name-sorted map from type names to factories. Registrations fill it, normally during
 * static initialisation; Create then runs the stored factory and gives the caller ownership, or
 * returns null for an unknown name.
 */
#include "engine/data/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Built on the first call, so registrations in other source files work in whatever order their
// statics are initialised; never deleted, so lookups during shutdown still find it.
std::map<std::string, ComponentRegistry::Factory>& Table() {
  static auto* table = new std::map<std::string, ComponentRegistry::Factory>();
  return *table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
  auto [it, inserted] = Table().emplace(name, std::move(factory));
  // Two types with one name would make data files ambiguous: keep the first, loudly.
  if (!inserted) std::fprintf(stderr, "[error] component type '%s' registered twice\n", name.c_str());
  return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [n, f] : Table()) names.push_back(n);
  return names;
}

PLIMSETT_REGISTER_COMPONENT(Transform)

}  // namespace engine
