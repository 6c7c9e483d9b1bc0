#pragma once
// One limb of a puppet: its body, the animated bone it follows, and how hard it follows.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class CharacterJoint;
class FieldVisitor;
class Rigidbody;
class Transform;

struct Muscle {
  std::string name;
  Ref<Transform> target;        // the animated bone; the limb's object matches its pose at rest
  Ref<Rigidbody> rigidbody;     // the limb
  Ref<CharacterJoint> joint;    // to the parent limb; null for the rig's root
  float pinWeight = 1.0f;       // [0, 1]: pull of the limb towards the bone's position
  float muscleWeight = 1.0f;    // [0, 1]: drive of the joint towards the bone's rotation
  bool mappingEnabled = true;   // the bone takes the limb's position, not only its rotation

  void VisitFields(FieldVisitor& v);
  bool operator==(const Muscle&) const = default;
};

}  // namespace engine
