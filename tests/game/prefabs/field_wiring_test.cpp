/*
 * Checks that component fields can be filled by name, as prefab code does instead of assigning
 * members. Two small components stand in for game ones: Wired exposes its members through
 * VisitFields, and Target is something to point at. One test follows accepted values into the
 * members; the other checks that each refusal returns false and is logged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/prefabs/FieldWiring.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using engine::GameObject;

namespace {

class Target : public engine::Component {
  PLIMSETT_COMPONENT(Target)
};

class Wired : public engine::Component {
  PLIMSETT_COMPONENT(Wired)
 public:
  engine::Ref<GameObject> object;
  engine::Ref<Target> target;
  std::vector<engine::Ref<GameObject>> list;
  int count = 0;
  std::string label;
  void VisitFields(engine::FieldVisitor& v) override {
    // These strings are the names the setters search for, so a member left out here cannot be
    // wired.
    v("object", object);
    v("target", target);
    v("list", list);
    v("count", count);
    v("label", label);
  }
};

using FieldWiringTest = testing_support::EngineTest;

TEST_F(FieldWiringTest, SetsReferencesListsAndValuesByName) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* t = b->AddComponent<Target>();
  auto* w = GameObject::Create("W")->AddComponent<Wired>();
  EXPECT_TRUE(SetRef(*w, "object", a));
  // A GameObject is given for a component field: the setter finds the Target on it, so the field
  // ends up holding t.
  EXPECT_TRUE(SetRef(*w, "target", b));
  EXPECT_EQ(w->object.get(), a);
  EXPECT_EQ(w->target.get(), t);
  EXPECT_TRUE(SetRef(*w, "target", static_cast<engine::Component*>(t)));
  EXPECT_TRUE(SetRefList(*w, "list", {a, b}));
  ASSERT_EQ(w->list.size(), 2u);
  EXPECT_EQ(w->list[1].get(), b);
  EXPECT_TRUE(SetFields(*w, {{"count", 3}, {"label", "go"}}));
  EXPECT_EQ(w->count, 3);
  EXPECT_EQ(w->label, "go");
}

TEST_F(FieldWiringTest, RefusesMissingFieldsAndTargetsOfTheWrongKind) {
  testing_support::LogCapture log;
  auto* w = GameObject::Create("W")->AddComponent<Wired>();
  GameObject* plain = GameObject::Create("Plain");
  EXPECT_FALSE(SetRef(*w, "target", plain)) << "no Target component on it";
  EXPECT_FALSE(SetRef(*w, "nothing", plain));
  EXPECT_FALSE(SetFields(*w, {{"count", "three"}}));
  EXPECT_FALSE(SetFields(*w, {{"cuont", 3}}));
  // One log entry for each of the four refusals: wrong target, unknown field, wrong value type and
  // misspelt name.
  EXPECT_EQ(log.count(), 4u);
}

}  // namespace
