/*
 * Offers static calls to register a factory under a name and create components from it, plus a
 * macro that makes a registration run as a side effect of initialising a constant.
 */
#pragma once
// Component types by name, for data files and Instantiate. Register in the type's .cpp:
//   PLIMSETT_REGISTER_COMPONENT(Rigidbody)

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(const std::string& name, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace engine

// Type is pasted into the constant's name, so it must be a plain identifier without `::`, used
// where that name is visible.
#define PLIMSETT_REGISTER_COMPONENT(Type)                                                   \
  namespace {                                                                               \
  [[maybe_unused]] const bool plimsett_registered_##Type = ::engine::ComponentRegistry::Register( \
      Type::TYPE_NAME, [] { return std::unique_ptr<::engine::Component>(new Type()); });    \
  }
