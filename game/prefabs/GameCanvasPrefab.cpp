// The start-up scene's canvas: the panel manager with every panel of the level flow.

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/GamePanels.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ads/BannerStatus.h"
#include "game/ui/PanelId.h"
#include "game/ui/UI.h"
#include "game/ui/WinPanelChoice.h"

namespace game::ui_look {

namespace {

void BuildGameCanvas(engine::GameObject& root) {
  MakeRoot(root);
  root.AddComponent<engine::ui::Canvas>();
  // Children draw in order: the in-game screen under the end-of-level screens.
  engine::GameObject* winPanel = BuildWinPanel(root.transform());
  engine::GameObject* winGiftPanel = BuildWinGiftPanel(root.transform());
  std::vector<engine::GameObject*> panels = {BuildMetaPanel(root.transform()),
                                             BuildGamePanel(root.transform()), BuildStartPanel(root.transform()),
                                             winPanel, winGiftPanel,
                                             BuildLosePanel(root.transform()), BuildStorePanel(root.transform()),
                                             BuildRateUsPanel(root.transform())};
  // Where the banner advertisement sits; the start-up flow shows it with the first level.
  BuildBannerArea(root.transform());
  root.AddComponent<BannerStatus>();
  // Before the panel manager: it removes the win panel the scene does not use.
  auto* choice = root.AddComponent<WinPanelChoice>();
  SetRef(*choice, "_winPanelObject", winPanel);
  SetRef(*choice, "_winGiftPanelObject", winGiftPanel);
  auto* ui = root.AddComponent<UI>();
  SetFields(*ui, {{"_initPanelId", static_cast<int>(game::PanelId::StartPanel)}, {"_maxCountHistory", 2}});
  SetRefList(*ui, "_canvasPanels", panels);
}

}  // namespace

PLIMSETT_REGISTER_PREFAB("UI/GameCanvas", BuildGameCanvas)

}  // namespace game::ui_look
