#pragma once
// Sets a component's declared fields from code, through the same declaration the data files
// use: plain values from a JSON object, references by field name. Object trees assembled in
// code (panels, rigs) are wired with these, so a field is never set two different ways.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DataError.h"

namespace engine {
class GameObject;
}

namespace game {

// Reads `fields` like a data file would; false (errors logged) on any fault.
bool SetFields(engine::Component& component, const nlohmann::json& fields);
// Points the reference field `field` at `target` (its object, or the component of the
// field's type on it); false when there is no such field or the target does not fit.
bool SetRef(engine::Component& component, const std::string& field, engine::GameObject* target);
bool SetRef(engine::Component& component, const std::string& field, engine::Component* target);
// Fills the list-of-references field `field` with `targets`, in order.
bool SetRefList(engine::Component& component, const std::string& field,
                const std::vector<engine::GameObject*>& targets);

}  // namespace game
