/*
 * Hands each field of a muscle to a visitor under a fixed name; PuppetMaster clamps the weights
 * after a changed list.
 */
#include "engine/ragdoll/Muscle.h"

#include "engine/data/RefField.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Muscle::VisitFields(FieldVisitor& v) {
  v("name", name);
  v("target", target);
  v("rigidbody", rigidbody);
  v("joint", joint);
  v("pinWeight", pinWeight);
  v("muscleWeight", muscleWeight);
  v("mappingEnabled", mappingEnabled);
}

}  // namespace engine
