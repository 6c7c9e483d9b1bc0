/*
 * Tests the manager that opens and closes panels by number, on a small canvas built in code. Four
 * panels are children of the canvas and three more are registered as prefabs, which the manager
 * creates when they are first asked for. Open changes the stack of ids, the history and the change
 * event at once, while showing and hiding may take further frames when a panel has a canvas group
 * to fade. For that reason the tests check the stack right after a call but run frames before they
 * look at visibility or alpha. MakeUi has to come first in each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "game/prefabs/FieldWiring.h"
#include "game/ui/DataProvider.h"
#include "game/ui/IDataConsumer.h"
#include "game/ui/IDestroyable.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelExample.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"
#include "tests/support/EngineFixture.h"

using namespace game;
using engine::GameObject;

namespace {

// The ids are set on the panels below and used to open them. 42 and 99, used further down, belong
// to no panel.
constexpr int START = 1, GAME = 2, WIN = 3, BONUS = 7, STORE = 8, SINGLE = 6, DISPOSABLE = 5;

// Destroyed, not deactivated, once hidden.
class DisposableContent : public engine::Component, public IDestroyable {
  PLIMSETT_COMPONENT(DisposableContent)
 public:
  // Only counts. The object is removed outside this method, which the test checks separately.
  void Destroy() override { ++destroyCalls; }
  // Static, because the instance is gone by the time the count is read. It carries over between
  // tests, so the test using it sets it to 0 first.
  static inline int destroyCalls = 0;
};
PLIMSETT_REGISTER_COMPONENT(DisposableContent)

// Keeps the text it was handed.
class DataRecorder : public engine::Component, public IDataConsumer {
  PLIMSETT_COMPONENT(DataRecorder)
 public:
  void SetData(const IDataProvider& data) override {
    // GetData returns a null pointer when the provider holds no string; the text received earlier
    // then stays.
    if (const auto* s = data.GetData<std::string>()) received = *s;
  }
  std::string received;
};
PLIMSETT_REGISTER_COMPONENT(DataRecorder)

void BuildTemplate(GameObject& root, int id, bool faded) {
  // Inactive from the start, like the canvas panels, so a copy is not shown before the manager
  // opens it.
  root.SetActive(false);
  SetFields(*root.AddComponent<Panel>(), {{"_id", id}});
  if (faded) root.AddComponent<engine::ui::CanvasGroup>();
}
void BuildBonus(GameObject& root) {
  BuildTemplate(root, BONUS, true);
  root.AddComponent<DataRecorder>();
}
void BuildSingle(GameObject& root) { BuildTemplate(root, SINGLE, false); }
// Has no canvas group, so there is no fade to wait for and a few frames are enough to see it
// destroyed.
void BuildDisposable(GameObject& root) {
  root.SetActive(false);
  SetFields(*root.AddComponent<PanelExample>(), {{"_id", DISPOSABLE}});
  root.AddComponent<DisposableContent>();
}
// These names must match the template list that MakeUi hands to the manager.
PLIMSETT_REGISTER_PREFAB("Test/BonusPanel", BuildBonus)
PLIMSETT_REGISTER_PREFAB("Test/SinglePanel", BuildSingle)
PLIMSETT_REGISTER_PREFAB("Test/DisposablePanel", BuildDisposable)

class PanelFrameworkTest : public testing_support::EngineTest {
 protected:
  // Canvas panels: start and store fade; win and game have no canvas group.
  void MakeUi(int initPanel = START) {
    _root = GameObject::Create("Canvas");
    // The canvas stays inactive until the manager has its panels, its templates and its listener.
    // Activating it last lets the manager start with everything wired, and a change announced at
    // that moment is recorded too. Tests that compare the changes therefore clear the list first.
    _root->SetActive(false);
    std::vector<GameObject*> panels;
    for (auto [name, id, faded] : {std::tuple{"Start", START, true}, std::tuple{"Store", STORE, true},
                                   std::tuple{"Win", WIN, false}, std::tuple{"Game", GAME, false}}) {
      GameObject* p = GameObject::Create(name, _root->transform());
      p->SetActive(false);
      SetFields(*p->AddComponent<Panel>(), {{"_id", id}});
      if (faded) p->AddComponent<engine::ui::CanvasGroup>();
      _panels[id] = p;
      panels.push_back(p);
    }
    _ui = _root->AddComponent<UI>();
    SetFields(*_ui, {{"_initPanelId", initPanel},
                     {"_templatePanels", {"Test/BonusPanel", "Test/SinglePanel", "Test/DisposablePanel"}}});
    SetRefList(*_ui, "_canvasPanels", panels);
    _ui->OnPanelChanged.Subscribe([this](int id) { _changes.push_back(id); });
    _root->SetActive(true);
    Tick();
  }
  // For the start and store panels only: the other two have no canvas group, and template copies
  // are not in the map.
  float AlphaOf(int id) const { return _panels.at(id)->GetComponent<engine::ui::CanvasGroup>()->alpha; }
  bool Active(int id) const { return _panels.at(id)->activeSelf(); }
  // 500 ms, longer than the 300 ms fade.
  void FinishFades() { Tick(30); }

  GameObject* _root = nullptr;
  UI* _ui = nullptr;
  std::map<int, GameObject*> _panels;
  std::vector<int> _changes;
};

TEST_F(PanelFrameworkTest, TheInitialPanelOpensAndFadesInOverThreeTenthsOfASecond) {
  MakeUi();
  EXPECT_EQ(_ui->CurrentPanelId(), START);
  EXPECT_TRUE(Active(START));
  // With the frame run in MakeUi this makes nine, about half of the fade. The next twelve bring it
  // to 350 ms, past the end.
  Tick(8);
  EXPECT_GT(AlphaOf(START), 0.3f);
  EXPECT_LT(AlphaOf(START), 1.0f);
  Tick(12);
  EXPECT_EQ(AlphaOf(START), 1.0f);
}

TEST_F(PanelFrameworkTest, OpeningTheTopPanelAgainRestartsItsFadeWithoutHidingIt) {
  MakeUi();
  FinishFades();
  _ui->Open(START);
  Tick();
  EXPECT_TRUE(Active(START));
  EXPECT_LT(AlphaOf(START), 0.2f) << "the fade-in starts again from 0";
  EXPECT_EQ(_ui->StackIds(), (std::vector<int>{START}));
  FinishFades();
  EXPECT_EQ(AlphaOf(START), 1.0f);
}

// START, STORE, WIN becomes START, STORE when STORE is opened again: an id already on the stack is
// returned to, not pushed twice. The panels are opened in one frame with fades still running, so
// visibility is checked only after these have finished.
TEST_F(PanelFrameworkTest, OpeningALowerPanelPopsEverythingAboveIt) {
  MakeUi();
  _ui->Open(STORE);
  _ui->Open(WIN);
  EXPECT_EQ(_ui->StackIds(), (std::vector<int>{START, STORE, WIN}));
  _ui->Open(STORE);
  EXPECT_EQ(_ui->StackIds(), (std::vector<int>{START, STORE}));
  _ui->Back();
  EXPECT_EQ(_ui->StackIds(), (std::vector<int>{START}));
  FinishFades();
  EXPECT_TRUE(Active(START));
  EXPECT_FALSE(Active(STORE));
  EXPECT_FALSE(Active(WIN));
}

TEST_F(PanelFrameworkTest, HistoryKeepsTheTwoLatestIdentifiers) {
  MakeUi();
  _ui->Open(STORE);
  EXPECT_EQ(_ui->GetPreviousPanelId(), START);
  // Opening START pops STORE off the stack, yet STORE is now the previous panel: the history
  // records what was opened last, separately from the stack.
  _ui->Open(START);
  EXPECT_EQ(_ui->GetPreviousPanelId(), STORE);
}

TEST_F(PanelFrameworkTest, PanelsWithoutACanvasGroupShowAndHideAtOnce) {
  MakeUi(WIN);
  EXPECT_TRUE(Active(WIN));
  _ui->Open(GAME);
  Tick(2);
  EXPECT_FALSE(Active(WIN));
  EXPECT_TRUE(Active(GAME));
}

TEST_F(PanelFrameworkTest, AFadedPanelHidesAfterItsFadeOut) {
  MakeUi();
  FinishFades();
  _ui->Open(GAME);
  // Five frames are about 83 ms of the 300 ms fade, so the panel is dimmer but still active.
  Tick(5);
  EXPECT_TRUE(Active(START)) << "still fading out";
  EXPECT_LT(AlphaOf(START), 1.0f);
  FinishFades();
  EXPECT_FALSE(Active(START));
}

TEST_F(PanelFrameworkTest, AnUnknownIdentifierHidesTheCurrentPanelAndShowsNothing) {
  MakeUi(WIN);
  _changes.clear();
  _ui->Open(42);
  Tick(2);
  EXPECT_FALSE(Active(WIN));
  EXPECT_EQ(_ui->CurrentPanelId(), WIN) << "it stays the top of the stack";
  EXPECT_EQ(_changes, (std::vector<int>{42}));
  // The unknown id did enter the history as the latest one, which makes WIN the previous one
  // although it is also still the current panel.
  EXPECT_EQ(_ui->GetPreviousPanelId(), WIN);
}

TEST_F(PanelFrameworkTest, TemplatesAreCreatedOnceUnderTheCanvasAndReceiveData) {
  MakeUi();
  const DataProvider data(std::string("x2"), 3);
  _ui->Open(BONUS, &data);
  Tick();
  auto* created = _root->GetComponentInChildren<DataRecorder>();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->received, "x2");
  EXPECT_EQ(created->transform()->parent(), _root->transform());
  _ui->Open(START);
  // Opened again without data and in the same frame in which it was closed. The existing copy is
  // reused, so one recorder remains, counting inactive ones as well.
  _ui->Open(BONUS);
  Tick();
  EXPECT_EQ(_root->GetComponentsInChildren<DataRecorder>(true).size(), 1u);
}

TEST_F(PanelFrameworkTest, ADestroyablePanelIsDestroyedOnceHidden) {
  MakeUi();
  DisposableContent::destroyCalls = 0;
  _ui->Open(DISPOSABLE);
  Tick();
  ASSERT_NE(_root->GetComponentInChildren<DisposableContent>(), nullptr);
  _ui->Open(START);
  Tick(3);
  EXPECT_EQ(DisposableContent::destroyCalls, 1);
  // The flag includes inactive objects, so a null result means the panel is destroyed and not
  // merely hidden.
  EXPECT_EQ(_root->GetComponentInChildren<DisposableContent>(true), nullptr);
  _ui->Open(DISPOSABLE);  // a fresh copy
  Tick();
  EXPECT_NE(_root->GetComponentInChildren<DisposableContent>(), nullptr);
}

TEST_F(PanelFrameworkTest, BackWithNothingBelowDoesNothing) {
  MakeUi();
  _changes.clear();
  _ui->Back();
  EXPECT_TRUE(_changes.empty());
  EXPECT_EQ(_ui->StackIds(), (std::vector<int>{START}));
}

TEST_F(PanelFrameworkTest, ASinglePanelStaysOffTheStackAndTheHistory) {
  MakeUi();
  _changes.clear();
  _ui->CreateSinglePanel(SINGLE);
  // There is no template for 99, so nothing is created. The total of five also shows that the
  // other templates have not been copied in advance.
  _ui->CreateSinglePanel(99);
  Tick();
  EXPECT_TRUE(_changes.empty());
  EXPECT_EQ(_ui->StackIds(), (std::vector<int>{START}));
  EXPECT_EQ(_root->GetComponentsInChildren<Panel>(true).size(), 5u) << "four canvas panels and the copy";
}

TEST_F(PanelFrameworkTest, ASecondManagerDestroysItself) {
  MakeUi();
  GameObject* other = GameObject::Create("Other Canvas");
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<UI> second(other->AddComponent<UI>());
  Tick();
  EXPECT_FALSE(second);
  EXPECT_EQ(UI::Instance(), _ui);
}

}  // namespace
