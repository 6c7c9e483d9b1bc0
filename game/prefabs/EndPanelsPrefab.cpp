#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/PanelPieces.h"
#include "game/ui/NextLevelButton.h"
#include "game/ui/RestartLevel.h"

namespace game::ui_look {

engine::GameObject* BuildWinPanel(engine::Transform* canvas) {
  auto* root = PanelRoot("WinPanel", canvas, PanelId::WinPanel);
  Backdrop(root);
  auto* rays = Element("Rays", root, CENTER, {0, 330}, {1100, 1100});
  AddImage(rays, "sprite:rays", engine::Color::FromHex(0xFFE27A, 0.55f))->raycastTarget = false;
  for (int i = 0; i < 3; ++i) {
    const float x = (i - 1) * 230.0f;
    const float size = i == 1 ? 250.0f : 200.0f;
    auto* star = Element("Star" + std::to_string(i + 1), root, CENTER, {x, i == 1 ? 400.0f : 350.0f}, {size, size});
    AddImage(star, "sprite:star", engine::Color::White())->raycastTarget = false;
  }
  auto* title = Element("Title", root, CENTER, {0, 110}, {1000, 160});
  AddLabel(title, "LEVEL COMPLETE!", 92, YELLOW);
  engine::ui::Button* next = RoundedButton("NextLevelButton", root, BOTTOM, {0, 360}, {660, 230}, GREEN, "NEXT", 120);
  next->gameObject()->AddComponent<NextLevelButton>();
  CoinsPill(root);
  return root->gameObject();
}

engine::GameObject* BuildLosePanel(engine::Transform* canvas) {
  auto* root = PanelRoot("LosePanel", canvas, PanelId::LosePanel);
  Backdrop(root);
  auto* skull = Element("Skull", root, CENTER, {0, 380}, {300, 300});
  AddImage(skull, "sprite:skull", engine::Color::White())->raycastTarget = false;
  auto* title = Element("Title", root, CENTER, {0, 120}, {1000, 160});
  AddLabel(title, "KNOCKED OUT!", 104, RED);
  engine::ui::Button* retry = RoundedButton("RestartButton", root, BOTTOM, {0, 360}, {700, 230}, ORANGE, "TRY AGAIN", 96);
  retry->gameObject()->AddComponent<RestartLevel>();
  return root->gameObject();
}

}  // namespace game::ui_look
