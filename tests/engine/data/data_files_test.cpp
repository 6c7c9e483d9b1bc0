/*
 * Builds scenes from JSON text and checks the result both ways: a valid document must fill a
 * component's fields and resolve its references, and a faulty one must give an exact message and
 * leave no live objects behind. Walker carries the kinds of field under test, and its VisitFields
 * gives the names used in the JSON, in the messages and in the dump. Build takes the text through
 * parsing and scene building, then either loads the scene into the World or discards it. The last
 * test goes the other way, from a component to JSON.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Asset.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonFields.h"
#include "engine/data/RefField.h"
#include "engine/data/SceneBuilder.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// Stands outside the unnamed namespace, which is closed before it and reopened after it. The texts
// are what a JSON file writes for the values, and the bad enum case expects them listed in this
// order, as "Mood (Calm, Angry)".
PLIMSETT_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"})

namespace {

struct Waypoint {
  Vec3 point{0, 0, 0};
  float wait = 0.0f;
  // The strings are the JSON keys. Inside a list they are joined to the outer field's path, so a
  // bad point in the first waypoint is reported as 'route[0].point'.
  void VisitFields(FieldVisitor& v) {
    v("point", point);
    v("wait", wait);
  }
};

class Walker : public Component {
  PLIMSETT_COMPONENT(Walker)
 public:
  float mass = 1.0f;
  int health = 3;
  std::string label;
  // The dump test leaves this and target untouched and expects "Calm" and null, so changing the
  // initial value changes that test.
  Mood mood = Mood::Calm;
  Color tint;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  std::vector<Waypoint> route;
  // A JSON key with no entry here is refused, not skipped: "mas" gives "unknown field".
  void VisitFields(FieldVisitor& v) override {
    v("mass", mass);
    v("health", health);
    v("label", label);
    v("mood", mood);
    v("tint", tint);
    v("target", target);
    v("anchor", anchor);
    v("route", route);
  }
};
PLIMSETT_REGISTER_COMPONENT(Walker)

class DataFilesTest : public testing_support::EngineTest {
 protected:
  // Builds a scene from text; returns the errors (empty = built and activated).
  std::vector<DataError> Build(const std::string& text) {
    ParsedDocument parsed;
    parsed.file = "scenes/test.json";
    std::string error;
    // A syntax error does not end the function. It travels in parsed.errors, and the malformed
    // JSON case expects it back in the list that BuildScene fills.
    if (!ParseJsonText(text, parsed.doc, error)) parsed.errors.push_back(DataError{parsed.file, "", "", "", error});
    auto scene = World::Get().NewScene("Test", 5, parsed.file);
    std::vector<DataError> errors;
    // Ownership of the scene goes to the World on both branches. The discard branch is what the
    // live object count in the fault test relies on.
    if (BuildScene(parsed, *scene, errors)) {
      World::Get().LoadScene(std::move(scene));
    } else {
      World::Get().DiscardScene(std::move(scene));
    }
    return errors;
  }
};

TEST_F(DataFilesTest, ASoundSceneLoadsFieldsAndResolvesReferences) {
  const auto errors = Build(R"({"name": "T", "objects": [
    {"name": "Goal", "id": "goal", "position": [1, 2, 3], "children": [{"name": "Flag"}]},
    {"name": "Guy", "layer": 5, "tag": "Enemy", "rotation": [0, 90, 0], "components": [
      {"type": "Walker", "mass": 80.5, "health": 2, "label": "boss", "mood": "Angry", "tint": "#FF8000",
       "target": {"ref": "goal"}, "anchor": {"ref": "goal/Flag"},
       "route": [{"point": [0, 0, 1], "wait": 0.5}, {"point": [2, 0, 0]}]}]}]})");
  ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
  GameObject* guy = GameObject::Find("Guy");
  ASSERT_NE(guy, nullptr);
  auto* w = guy->GetComponent<Walker>();
  EXPECT_FLOAT_EQ(w->mass, 80.5f);
  EXPECT_EQ(w->health, 2);
  EXPECT_EQ(w->mood, Mood::Angry);
  // "#FF8000" has 80 hexadecimal as its green part, which is 128 of 255.
  EXPECT_FLOAT_EQ(w->tint.g, 128.0f / 255.0f);
  EXPECT_EQ(w->target.get(), GameObject::Find("Goal"));
  // "goal/Flag" starts at the object with the id "goal" and goes down to its child by name. The
  // field is a Ref to a Transform, so the child's Transform is compared, not its GameObject.
  EXPECT_EQ(w->anchor.get(), GameObject::Find("Goal")->transform()->Find("Flag"));
  ASSERT_EQ(w->route.size(), 2u);
  EXPECT_FLOAT_EQ(w->route[0].wait, 0.5f);
  EXPECT_EQ(w->route[1].point, Vec3(2, 0, 0));
  EXPECT_EQ(guy->layer(), 5);
  EXPECT_NEAR(guy->transform()->forward().x, 1.0f, 1e-5f) << "yaw 90 turns forward (+Z) to the right (+X)";
}

TEST_F(DataFilesTest, FaultsAreReportedPrecisely) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;
  };
  // The column in the malformed case can be counted: in the third line, four spaces, the brace,
  // "name" with its quotes and a space fill columns 1 to 12, so "Guy" with its quotes covers 13 to
  // 17, and 17 is its last character.
  const Case cases[] = {
      {"missing component type", R"({"name": "T", "objects": [{"name": "Guy", "components": [{"mass": 2}]}]})",
       "scenes/test.json: object 'Guy': field 'components[0]': missing component type: each component needs "
       "\"type\": \"Name\""},
      {"unknown component", R"({"name": "T", "objects": [{"name": "Guy", "components": [{"type": "Jetpack"}]}]})",
       "scenes/test.json: object 'Guy': component 'Jetpack': unknown component type 'Jetpack'"},
      {"dangling reference",
       R"({"name": "T", "objects": [{"name": "Guy", "components": [{"type": "Walker", "target": {"ref": "ghost"}}]}]})",
       "scenes/test.json: object 'Guy': component 'Walker': field 'target': reference to 'ghost' not found: no object "
       "has id 'ghost'"},
      {"malformed JSON", "{\"name\": \"T\",\n  \"objects\": [\n    {\"name\" \"Guy\"}]}",
       "scenes/test.json: malformed JSON at line 3, column 17"},
      {"wrong value type",
       R"({"name": "T", "objects": [{"name": "Guy", "components": [{"type": "Walker", "mass": "heavy"}]}]})",
       "scenes/test.json: object 'Guy': component 'Walker': field 'mass': expected a number, got a string \"heavy\""},
      {"unknown field",
       R"({"name": "T", "objects": [{"name": "Guy", "components": [{"type": "Walker", "mas": 3}]}]})",
       "scenes/test.json: object 'Guy': component 'Walker': field 'mas': unknown field"},
      {"bad enum name",
       R"({"name": "T", "objects": [{"name": "Guy", "components": [{"type": "Walker", "mood": "Sad"}]}]})",
       "scenes/test.json: object 'Guy': component 'Walker': field 'mood': expected one of Mood (Calm, Angry), got a "
       "string \"Sad\""},
      {"nested field", R"({"name": "T", "objects": [{"name": "Guy", "children": [{"name": "Arm", "components": [
         {"type": "Walker", "route": [{"point": [1, 2]}]}]}]}]})",
       "scenes/test.json: object 'Guy/Arm': component 'Walker': field 'route[0].point': expected 3 numbers"},
      {"reference to a missing component",
       R"({"name": "T", "objects": [{"name": "A", "id": "a"}, {"name": "B", "components": [{"type": "Walker",
         "anchor": {"ref": "a/Nothing"}}]}]})",
       "scenes/test.json: object 'B': component 'Walker': field 'anchor': reference to 'a/Nothing' not found: 'a' has "
       "no child 'Nothing'"},
  };
  for (const Case& c : cases) {
    const size_t liveBefore = Object::LiveCount();
    const auto errors = Build(c.text);
    ASSERT_FALSE(errors.empty()) << c.what;
    // Cuts the first error to the length of the expected text, so a message may go on with further
    // detail, and later errors are not compared.
    EXPECT_EQ(errors[0].ToString().substr(0, std::string(c.message).size()), c.message) << c.what;
    EXPECT_EQ(Object::LiveCount(), liveBefore) << c.what << ": a refused file leaves nothing behind";
  }
}

TEST_F(DataFilesTest, DumpWritesDeclaredFields) {
  GameObject* go = GameObject::Create("Guy");
  auto* w = go->AddComponent<Walker>();
  // Differs from the initial 3, so the dump must read the live value.
  w->health = 9;
  w->route.push_back(Waypoint{{1, 2, 3}, 4});
  const auto j = FieldsToJson(*w);
  EXPECT_EQ(j["health"], 9);
  EXPECT_EQ(j["mood"], "Calm");
  EXPECT_EQ(j["route"][0]["wait"], 4.0);
  EXPECT_TRUE(j["target"].is_null());
}

}  // namespace
