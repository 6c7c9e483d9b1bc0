/*
 * Pins down the order and timing of component hooks by having small components write to one shared
 * log, which tests compare with an exact list. Awake and OnEnable run at once when a component is
 * added to an active object or its object is activated; Start, the updates and a deferred Destroy
 * wait for the next Tick. Tests therefore clear the log between steps to see each step's share
 * alone. Further tests cover references, copying, fixed steps, searches and an update that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by the logging components, in call order.
std::vector<std::string> g_log;

// Records every lifecycle call as "name.Hook".
class Recorder : public Component {
  PLIMSETT_COMPONENT(Recorder)
 public:
  // Must be set before Awake runs, so add the component to an inactive object, set the flag, then
  // activate. On an active object AddComponent has already called Awake when it returns.
  bool disableInAwake = false;
  bool destroyInUpdate = false;
  int updates = 0;
  void Awake() override {
    g_log.push_back(name() + ".Awake");
    if (disableInAwake) SetEnabled(false);
  }
  void OnEnable() override { g_log.push_back(name() + ".OnEnable"); }
  void OnDisable() override { g_log.push_back(name() + ".OnDisable"); }
  void Start() override { g_log.push_back(name() + ".Start"); }
  void Update() override {
    // Each call is counted but only the first is logged, so tests with several frames keep short
    // lists. A missing Update in a later log does not mean that none ran.
    ++updates;
    if (updates == 1) g_log.push_back(name() + ".Update");
    if (destroyInUpdate) Destroy(gameObject());
  }
  void OnDestroy() override { g_log.push_back(name() + ".OnDestroy"); }
};
PLIMSETT_REGISTER_COMPONENT(Recorder)

class FixedCounter : public Component {
  PLIMSETT_COMPONENT(FixedCounter)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
PLIMSETT_REGISTER_COMPONENT(FixedCounter)

class Linker : public Component {
  PLIMSETT_COMPONENT(Linker)
 public:
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  float speed = 1.0f;
  // Hands each field to the visitor by name. The copy test sets a speed other than the default, to
  // tell a copied value from a fresh one.
  void VisitFields(FieldVisitor& v) override {
    v("target", target);
    v("recorder", recorder);
    v("speed", speed);
  }
};
PLIMSETT_REGISTER_COMPONENT(Linker)

class Thrower : public Component {
  PLIMSETT_COMPONENT(Thrower)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

// Hooks reached through a base class, a private override and a hidden overload: each must
// still be called, although no type registers which hooks it has.
class UpdatingBase : public Component {
 public:
  void Update() override { g_log.push_back(name() + ".Update"); }
};
// Declares no hook of its own, so looking only at the members it declares itself would miss the
// inherited Update.
class InheritsItsUpdate : public UpdatingBase {
  PLIMSETT_COMPONENT(InheritsItsUpdate)
};
class PrivateHooks : public Component {
  PLIMSETT_COMPONENT(PrivateHooks)
  void LateUpdate() override { g_log.push_back(name() + ".LateUpdate"); }
  void FixedUpdate() override { g_log.push_back(name() + ".FixedUpdate"); }
};
class OverloadedUpdate : public Component {
  PLIMSETT_COMPONENT(OverloadedUpdate)
 public:
  using Component::Update;
  // Shares the name but overrides nothing. The engine calls the version without arguments, so this
  // one must leave no log entry; the using line keeps the base version from being hidden by it.
  void Update(int times) {
    for (int i = 0; i < times; ++i) g_log.push_back(name() + ".Update(int)");
  }
};
class NoHooks : public Component {
  PLIMSETT_COMPONENT(NoHooks)
};
// A second base: a pointer to it is not the component's own address.
struct Labelled {
  virtual ~Labelled() = default;
  int label = 7;
};
// UpdatingBase comes first and Labelled second, so converting to Labelled* shifts the address, and
// a lookup that merely reinterprets the component pointer would return a wrong one.
class LabelledUpdater : public UpdatingBase, public Labelled {
  PLIMSETT_COMPONENT(LabelledUpdater)
};

// Starts by activating an older object and creating a newer one.
class Starter : public Component {
  PLIMSETT_COMPONENT(Starter)
 public:
  Ref<GameObject> older;
  void Start() override {
    g_log.push_back(name() + ".Start");
    if (GameObject* o = older.get()) o->SetActive(true);
    GameObject::Create("Newer")->AddComponent<Recorder>();
  }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
};

TEST_F(LifecycleTest, OrderOfASmallScene) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("B", a->transform());
  b->AddComponent<Recorder>();
  GameObject* sleeper = GameObject::Create("Sleeper");
  // Inactive before the component is added, so even Awake waits until the object is first
  // activated.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>();
  GameObject* shy = GameObject::Create("Shy");
  shy->SetActive(false);
  // Awake runs at the activation below and disables the component, which is why Shy.Awake has no
  // OnEnable after it.
  shy->AddComponent<Recorder>()->disableInAwake = true;
  shy->SetActive(true);
  GameObject* doomed = GameObject::Create("Doomed");
  doomed->AddComponent<Recorder>()->destroyInUpdate = true;

  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "Shy.Awake",
                                             "Doomed.Awake", "Doomed.OnEnable"}));
  g_log.clear();
  Tick();
  // All Starts come before the first Update. Doomed asks for its own destruction in Update, and
  // its OnDisable and OnDestroy follow within the same frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Start", "B.Start", "Doomed.Start", "A.Update", "B.Update",
                                             "Doomed.Update", "Doomed.OnDisable", "Doomed.OnDestroy"}));
  g_log.clear();
  sleeper->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable"}));
  g_log.clear();
  Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Sleeper.Start", "Sleeper.Update"}));
  g_log.clear();
  a->SetActive(false);  // children follow
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnDisable", "B.OnDisable"}));
  g_log.clear();
  a->SetActive(true);  // no second Awake or Start
  Tick();
  // Both components do update in this Tick, but that is not logged again after their first time.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnEnable", "B.OnEnable"}));
  EXPECT_FALSE(shy->GetComponent<Recorder>()->hasStarted());
}

TEST_F(LifecycleTest, HooksFoundFromTheTypeReachEveryOverride) {
  struct Case {
    const char* type;
    std::vector<std::string> expected;  // hooks logged in one frame with one fixed step
  };
  const Case cases[] = {
      {"InheritsItsUpdate", {"X.Update"}},
      {"PrivateHooks", {"X.FixedUpdate", "X.LateUpdate"}},
      {"OverloadedUpdate", {}},
      {"NoHooks", {}},
  };
  for (const Case& c : cases) {
    GameObject* x = GameObject::Create("X");
    Component* added = nullptr;
    if (std::string(c.type) == "InheritsItsUpdate") added = x->AddComponent<InheritsItsUpdate>();
    if (std::string(c.type) == "PrivateHooks") added = x->AddComponent<PrivateHooks>();
    if (std::string(c.type) == "OverloadedUpdate") added = x->AddComponent<OverloadedUpdate>();
    if (std::string(c.type) == "NoHooks") added = x->AddComponent<NoHooks>();
    ASSERT_NE(added, nullptr);
    // One frame of 0.02 s is exactly one fixed step, at 50 steps a second.
    Tick(1, 0.02);
    EXPECT_EQ(g_log, c.expected) << c.type;
    EXPECT_TRUE(added->hasStarted()) << c.type;
    Destroy(x);
    // Carries out the deferred Destroy. With zero time no fixed step is due; whatever X still logs
    // in this frame is cleared below, so the next case starts empty.
    Tick(1, 0.0);
    g_log.clear();
  }
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderWhateverTheActivationOrder) {
  GameObject* first = GameObject::Create("First");
  first->SetActive(false);
  first->AddComponent<Recorder>();
  GameObject::Create("Second")->AddComponent<Recorder>();
  first->SetActive(true);  // enabled after Second, created before it
  g_log.clear();
  Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"First.Start", "Second.Start", "First.Update", "Second.Update"}));
}

TEST_F(LifecycleTest, AStartThatEnablesOthersStartsTheNewerOnesInTheSamePass) {
  GameObject* older = GameObject::Create("Older");
  older->SetActive(false);
  older->AddComponent<Recorder>();
  GameObject* s = GameObject::Create("Starter");
  s->AddComponent<Starter>()->older = older;
  g_log.clear();
  Tick();
  // Newer comes after the Starter in creation order: started before Update. Older comes
  // before it: the pass has gone by, so it starts at the next pass (the frame's physics
  // step or Update), not in this one.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Starter.Start", "Older.Awake", "Older.OnEnable", "Newer.Awake",
                                             "Newer.OnEnable", "Newer.Start", "Newer.Update"}));
  g_log.clear();
  Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Older.Start", "Older.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndReferencesReadAbsentAfterwards) {
  GameObject* go = GameObject::Create("Target");
  auto* rec = go->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("Child", go->transform());
  // Three kinds of reference: to the object, to a component on it and to a child. One Destroy of
  // the parent must make all of them read absent.
  Ref<GameObject> ref(go);
  Ref<Recorder> compRef(rec);
  Ref<GameObject> childRef(child);
  Destroy(go);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_EQ(go->name(), "Target");
  Tick();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(ref.IsDangling());
  EXPECT_EQ(ref.get(), nullptr);
  // A new object may reuse the slot: the old reference must still read absent.
  GameObject* other = GameObject::Create("Other");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
  GameObject* go = GameObject::Create("Later");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // 20 frames of 1/60 s are short of the 0.5 s delay. The next 12 bring the total to 32/60 = 0.53
  // s, just past it.
  Tick(20);  // 0.33 s
  EXPECT_TRUE(ref);
  Tick(12);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheCopy) {
  GameObject* root = GameObject::Create("Enemy");
  GameObject* head = GameObject::Create("Head", root->transform());
  head->AddComponent<Recorder>();
  GameObject* outside = GameObject::Create("Outside");
  auto* link = root->AddComponent<Linker>();
  // One reference leaves the copied tree and one stays inside it, so the copy has to treat them
  // differently: Outside is kept, while the Recorder on Head becomes the one on the new Head.
  link->target = Ref<GameObject>(outside);
  link->recorder = Ref<Recorder>(head->GetComponent<Recorder>());
  link->speed = 7.5f;
  root->transform()->SetLocalPosition({1, 2, 3});

  GameObject* copy = Instantiate(*root);
  auto* copiedLink = copy->GetComponent<Linker>();
  ASSERT_NE(copiedLink, nullptr);
  EXPECT_FLOAT_EQ(copiedLink->speed, 7.5f);
  EXPECT_EQ(copiedLink->target.get(), outside) << "references outside the tree stay";
  Transform* copiedHead = copy->transform()->Find("Head");
  ASSERT_NE(copiedHead, nullptr);
  EXPECT_EQ(copiedLink->recorder.get(), copiedHead->GetComponent<Recorder>()) << "references inside are remapped";
  EXPECT_NE(copiedLink->recorder.get(), head->GetComponent<Recorder>());
  EXPECT_EQ(copy->transform()->localPosition(), Vec3(1, 2, 3));
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    int expectedSteps;
  };
  // One real second at 50 steps a second, scaled: 1.0 s of game time gives 50, 0.2 s gives 10, and
  // a stopped clock gives none.
  for (const Case c : {Case{1.0f, 50}, Case{0.2f, 10}, Case{0.0f, 0}}) {
    GameObject* go = GameObject::Create("Counter");
    auto* counter = go->AddComponent<FixedCounter>();
    Tick();  // Start runs; one frame of steps may run
    const int before = counter->steps;
    Time::SetTimeScale(c.timeScale);
    Tick(60);  // one real second
    EXPECT_EQ(counter->steps - before, c.expectedSteps) << "time scale " << c.timeScale;
    // The scale is global, so it is put back before the next case runs its first frame.
    Time::SetTimeScale(1.0f);
    Destroy(go);
    Tick();
  }
}

TEST_F(LifecycleTest, DeactivationCountMarksInterruptions) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->transform());
  // The count on the child moves although only the parent is switched off and on.
  const auto before = child->deactivationCount();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(child->deactivationCount(), before + 1);
}

TEST_F(LifecycleTest, FindQueriesSeeActiveObjectsUnlessAsked) {
  GameObject* a = GameObject::Create("A");
  a->SetTag("Player");
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Recorder>();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), hidden->GetComponent<Recorder>());
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ComponentsAreFoundByTheirTypeABaseOrASecondBaseTimeAfterTime) {
  GameObject* go = GameObject::Create("Mixed");
  auto* plain = go->AddComponent<NoHooks>();
  auto* inherits = go->AddComponent<InheritsItsUpdate>();
  auto* labelled = go->AddComponent<LabelledUpdater>();
  // The answers for each type are remembered after the first look: ask twice.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(go->GetComponent<NoHooks>(), plain);
    // Two components match this base. The one added first is returned, so inherits wins over
    // labelled.
    EXPECT_EQ(go->GetComponent<UpdatingBase>(), inherits);
    EXPECT_EQ(go->GetComponents<UpdatingBase>().size(), 2u);
    EXPECT_EQ(go->GetComponent<LabelledUpdater>(), labelled);
    Labelled* second = go->GetComponent<Labelled>();
    // The static_cast yields the shifted address of the second base, which is what the lookup must
    // return too.
    ASSERT_EQ(second, static_cast<Labelled*>(labelled));
    EXPECT_EQ(second->label, 7);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(ComponentAs<UpdatingBase>(plain), nullptr);
    EXPECT_EQ(ComponentAs<Component>(labelled), labelled);
    EXPECT_EQ(ComponentAs<Recorder>(nullptr), nullptr);
  }
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  // The thrower is created first and so updates first; R.Update in the log then proves that the
  // exception did not end the frame for the rest.
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("R")->AddComponent<Recorder>();
  testing_support::LogCapture capture;
  Tick();
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "R.Update"), g_log.end());
}

}  // namespace
