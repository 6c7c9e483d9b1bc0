#pragma once
// The panels of the start-up canvas, each built under `canvas` (inactive until opened).

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::ui_look {

engine::GameObject* BuildStartPanel(engine::Transform* canvas);
engine::GameObject* BuildGamePanel(engine::Transform* canvas);
engine::GameObject* BuildWinPanel(engine::Transform* canvas);
// The win panel's alternative; the start-up scene chooses one of the two (WinPanelChoice).
engine::GameObject* BuildWinGiftPanel(engine::Transform* canvas);
engine::GameObject* BuildLosePanel(engine::Transform* canvas);
engine::GameObject* BuildRateUsPanel(engine::Transform* canvas);
// The boss bar and the fight's hints, under the in-game panel; `stripY` is where the level
// strip sits below the top.
void AddBossHud(engine::Transform* gamePanel, float stripY);
// The boss reward paid in coins, over the win panel (off until the win panel hands over).
engine::GameObject* AddBossRewardPanel(engine::Transform* winPanel, engine::GameObject* coinsCounter);
engine::GameObject* BuildStorePanel(engine::Transform* canvas);
// The banner area at the bottom: the real banner's place, with a house banner until one loads.
engine::GameObject* BuildBannerArea(engine::Transform* canvas);
engine::GameObject* BuildMetaPanel(engine::Transform* canvas);

}  // namespace game::ui_look
