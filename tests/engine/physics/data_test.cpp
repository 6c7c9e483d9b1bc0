// Physics components described in data files, as scenes and prefabs use them.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/SceneBuilder.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;

namespace {

class DataTest : public testing_support::PhysicsTest {
 protected:
  // Parses the text, builds a detached object tree and, if that gives an object, attaches it
  // without a parent to the active scene so that later steps simulate it. A null result is
  // returned unattached. Faults go into the caller's vector, which this helper does not clear, so
  // a test that builds twice has to clear it itself.
  GameObject* Build(const char* text, std::vector<DataError>& errors) {
    ParsedDocument doc{"test.json", nlohmann::json::parse(text), {}};
    GameObject* go = BuildObjectTree(doc, errors);
    if (go) World::Get().AttachDetached(go, nullptr, World::Get().activeScene());
    return go;
  }
};

TEST_F(DataTest, BodiesCollidersAndJointsLoadFromAPrefab) {
  std::vector<DataError> errors;
  // The child's joint finds its body through the id "root", which belongs to the enclosing object,
  // so the reference has to resolve up the tree and not just within the joint's own object.
  GameObject* lamp = Build(R"({
    "name": "Lamp", "position": [0, 3, 0],
    "components": [
      {"type": "Rigidbody", "mass": 2.5, "constraints": 112, "collisionDetectionMode": "Continuous"},
      {"type": "CapsuleCollider", "radius": 0.1, "height": 0.8, "direction": 1, "friction": 0.2}
    ],
    "children": [
      {"name": "Shade", "id": "shade", "position": [0, -0.6, 0],
       "components": [
         {"type": "Rigidbody", "mass": 0.5},
         {"type": "SphereCollider", "radius": 0.2},
         {"type": "CharacterJoint", "connectedBody": {"ref": "root"}, "anchor": [0, 0.2, 0],
          "swing1Limit": 30, "lowTwistLimit": -10, "highTwistLimit": 10}
       ]}
    ],
    "id": "root"
  })", errors);
  ASSERT_NE(lamp, nullptr) << (errors.empty() ? "" : errors[0].message);
  auto* rb = lamp->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
  // The data gives the constraints as the number 112, which must arrive as the same value as the
  // enum's FreezeRotation.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
  auto* joint = lamp->transform()->Find("Shade")->GetComponent<CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), rb);
  EXPECT_FLOAT_EQ(joint->swing1Limit(), 30.0f);
  // The counts are read after a step: Lamp and Shade give two bodies, and the joint between them
  // one constraint.
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 2);
  EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), 1);
}

TEST_F(DataTest, BadValuesAreNamedWithTheirObject) {
  std::vector<DataError> errors;
  testing_support::LogCapture capture;
  Build(R"({"name": "Crate", "components": [{"type": "Rigidbody", "collisionDetectionMode": "Sometimes"}]})", errors);
  ASSERT_FALSE(errors.empty()) << "an unknown mode is a content fault";
  EXPECT_NE(errors[0].field.find("collisionDetectionMode"), std::string::npos) << errors[0].field;
  errors.clear();
  GameObject* crate = Build(R"({"name": "Crate", "components": [{"type": "Rigidbody", "mass": -1}]})", errors);
  // A refused mass does not cost the object: it is still built, with a mass of 1 in place of the
  // -1 asked for.
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(capture.Contains("Crate")) << "the refused mass names its object";
  EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->mass(), 1.0f) << "and keeps the default";
}

}  // namespace
