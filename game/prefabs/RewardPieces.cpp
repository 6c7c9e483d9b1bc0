/*
 * Builds the pieces of the reward panels out of plain UI elements. The multiplier bar and the
 * currency flight get a component and have their objects wired to it by field name, while the gift
 * bar only hands its parts back for the caller to drive. Pictures switch off raycastTarget so that
 * they do not catch taps meant for a button.
 */
#include "game/prefabs/RewardPieces.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/prefabs/FieldWiring.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ui/CurrencyFlight.h"
#include "game/ui/FinishBonusView.h"

namespace game::ui_look {

namespace {
// std::sin and std::cos take radians, while the zones are given in degrees.
constexpr float RADIANS = 3.14159265f / 180.0f;
// The arrow swings about a point below the labels; the labels sit on an arc around it, each
// in the middle of its zone (x2 at +-25, x3 at +-12.5, x5 at 0 degrees).
// The pivot hides behind the claim button; the arrow rises from under it.
constexpr float GAUGE_RADIUS = 560.0f;
constexpr float GAUGE_PIVOT_Y = -460.0f;
}  // namespace

engine::GameObject* MultiplierBar(engine::Transform* parent) {
  auto* root = Element("FinishBonusView", parent, CENTER, {0, -40}, {960, 380});
  root->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  struct Zone {
    float degrees;
    const char* text;
    engine::Color color;
  };
  // Listed from left to right: a positive angle turns anticlockwise, which is towards the left.
  const Zone zones[] = {{25.0f, "x2", BLUE}, {12.5f, "x3", GREEN}, {0.0f, "x5", ORANGE},
                        {-12.5f, "x3", GREEN}, {-25.0f, "x2", BLUE}};
  std::vector<engine::GameObject*> labels;
  for (int i = 0; i < 5; ++i) {
    const Zone& z = zones[i];
    // Sine is negated to put positive angles on the left. At 25 degrees the chip lands near (-237,
    // 48), at 12.5 near (-121, 87), and at 0 on the top of the arc at (0, 100).
    const engine::Vec2 at(-std::sin(z.degrees * RADIANS) * GAUGE_RADIUS,
                          GAUGE_PIVOT_Y + std::cos(z.degrees * RADIANS) * GAUGE_RADIUS);
    auto* chip = Element("Zone" + std::to_string(i + 1), root, CENTER, at, {124, 112});
    // Turning the chip by its own zone angle keeps it square to the arrow when the arrow points at
    // it.
    chip->SetLocalEulerAngles({0, 0, z.degrees});
    AddImage(chip, "sprite:pill", z.color, /*sliced=*/true)->raycastTarget = false;
    engine::ui::Text* text = Label("Multiplier", chip, z.text, FinishBonusView::LABEL_SIZE);
    labels.push_back(text->gameObject());
  }
  auto* hub = Element("Hub", root, CENTER, {0, GAUGE_PIVOT_Y}, {90, 90});
  AddImage(hub, "sprite:circle", INK)->raycastTarget = false;
  // The arrow is 560 - 80 = 480 long and turns about its bottom middle, on the hub. Its tip stays
  // 80 short of the chips' centres, 24 clear of their inner edges, as a chip is 112 high.
  auto* arrow = Element("Arrow", root, CENTER, {0, GAUGE_PIVOT_Y}, {64, GAUGE_RADIUS - 80.0f});
  arrow->SetPivot({0.5f, 0.0f});
  AddImage(arrow, "sprite:arrow_up", engine::Color::White())->raycastTarget = false;

  auto* view = root->gameObject()->AddComponent<FinishBonusView>();
  SetFields(*view, {{"moveSpeed", 1.0}, {"color", "#FFD23F"}});
  SetRef(*view, "arrow", arrow->gameObject());
  // The list holds the text objects, not the chips around them, in the order of the zones.
  SetRefList(*view, "parts", labels);
  return root->gameObject();
}

GiftBarParts GiftBar(engine::ui::RectTransform* root) {
  GiftBarParts parts{};
  parts.gift = Element("Gift", root, CENTER, {0, 300}, {520, 620});
  parts.view = Element("GiftView", parts.gift, CENTER, {0, 140}, {300, 300});
  auto* glow = Element("Glow", parts.view, CENTER, {0, 0}, {640, 640});
  AddImage(glow, "sprite:glow", engine::Color::FromHex(0xFFE27A, 0.55f))->raycastTarget = false;
  parts.extra = Element("GiftExtra", parts.view, CENTER, {0, 0}, {760, 760});
  AddImage(parts.extra, "sprite:rays", engine::Color::FromHex(0xFFE27A, 0.85f))->raycastTarget = false;
  // Background and front have the same size and centre, so the front covers the background exactly
  // as it fills. Later siblings draw on top, hence glow, rays, background, front.
  parts.bg = Element("GiftBg", parts.view, CENTER, {0, 0}, {270, 270});
  AddImage(parts.bg, "", engine::Color::White())->raycastTarget = false;
  parts.front = Element("GiftFront", parts.view, CENTER, {0, 0}, {270, 270});
  auto* frontImage = AddImage(parts.front, "", engine::Color::White());
  frontImage->raycastTarget = false;
  // The fill amount works only on a Filled image. It starts at 0, which hides the front and agrees
  // with the "0%" caption; 0.25 would show a quarter of its height.
  frontImage->SetType(engine::ui::ImageType::Filled);
  frontImage->SetFillMethod(engine::ui::FillMethod::Vertical);
  frontImage->SetFillAmount(0.0f);
  parts.percent = Element("Progress", parts.gift, CENTER, {0, -110}, {400, 100});
  AddLabel(parts.percent, "0%", 80, YELLOW);
  return parts;
}

engine::GameObject* CurrencyFlightTo(const std::string& name, engine::Transform* parent, const std::string& sprite,
                                     engine::GameObject* counter) {
  auto* fx = Element(name, parent, CENTER, {0, 0}, {10, 10});
  auto* flight = fx->gameObject()->AddComponent<CurrencyFlight>();
  SetFields(*flight, {{"sprite", sprite}});
  // The counter must already have a child named "Icon", as the coin and bucks pills are expected
  // to; that child is where the flight ends.
  SetRef(*flight, "target", counter->transform()->Find("Icon")->gameObject());
  fx->gameObject()->SetActive(false);
  return fx->gameObject();
}

}  // namespace game::ui_look
