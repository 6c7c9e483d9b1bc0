#pragma once
// The game's canvas with all its screens, over the events hub and recording platform fakes.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/prefabs/FieldWiring.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"
#include "platform/testing/FakeServices.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class ScreensTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _fakes = std::make_unique<platform::testing::FakeServices>();
    // The game clears it when its manager wakes; these screens run without one, so a level
    // started by an earlier test in the same process must not count as playing here.
    game::GameManager::CanPlay = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    _fakes.reset();
  }
  // Builds the hub and the canvas; the saved values should be set before.
  void BuildScreens() {
    auto* hub = engine::GameObject::Create("GameEvents")->AddComponent<game::GameEvents>();
    game::SetFields(*hub, {{"settings", "settings/GameSettings.json"}});
    _canvas = engine::PrefabLibrary::Spawn("UI/GameCanvas");
    ASSERT_NE(_canvas, nullptr);
    Tick();
  }
  void Open(game::PanelId id) {
    game::UI::Instance()->Open(static_cast<int>(id));
    Tick(30);
  }
  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = _canvas->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  std::string TextOf(const std::string& path) const {
    engine::GameObject* go = Find(path);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  engine::ui::Sprite* SpriteOf(const std::string& path) const {
    engine::GameObject* go = Find(path);
    auto* image = go ? go->GetComponent<engine::ui::Image>() : nullptr;
    return image ? image->sprite() : nullptr;
  }
  static engine::ui::Sprite* Sprite(const std::string& name) {
    return engine::AssetDatabase::Load<engine::ui::Sprite>("sprite:" + name).get();
  }
  void Press(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::ui::Button>()->Press();
  }
  void Seconds(double s) { Tick(static_cast<int>(s * 60.0 + 0.5)); }
  bool Shown(const std::string& path) const {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // Shown and able to take a press now.
  bool Pressable(const std::string& path) const {
    engine::GameObject* go = Find(path);
    auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    return button && go->activeInHierarchy() && button->IsInteractable();
  }
  // Waits (at most `seconds`) for a button to take presses, then presses it.
  void PressWhenReady(const std::string& path, double seconds = 5.0) {
    for (int f = 0; f < static_cast<int>(seconds * 60) && !Pressable(path); ++f) Tick();
    ASSERT_TRUE(Pressable(path)) << path;
    Press(path);
  }
  // Rewarded videos asked of the publisher's facade for `placement`.
  int Rewarded(const std::string& placement) {
    int n = 0;
    for (const auto& c : fakes().publisher->calls) n += c.name == "ShowRewardedVideo" && c.placement == placement;
    return n;
  }
  game::GameEvents& events() const { return *game::GameEvents::Instance(); }
  platform::testing::FakeServices& fakes() { return *_fakes; }

  engine::GameObject* _canvas = nullptr;
  std::unique_ptr<platform::testing::FakeServices> _fakes;
};

}  // namespace testing_support
