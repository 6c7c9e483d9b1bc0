#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdScreenLook.h"

namespace platform {

using namespace ad_look;
using engine::ui::RectTransform;

namespace {
// Close button tint while closing forfeits the reward: still pressable, visibly not the way
// the viewer is meant to leave.
const engine::Color CLOSE_EARLY{1, 1, 1, 0.45f};
const engine::Color HINT{1, 1, 1, 0.72f};
}  // namespace

AdScreen::AdScreen(const AdOverlay& overlay, int sortingOrder, std::function<void()> onClose) : _overlay(overlay) {
  Build(sortingOrder, std::move(onClose));
  // A finger already down when the ad opens is the ad's now, not a swing in the game.
  engine::ui::EventSystem::ClaimPress();
  Refresh();
}

AdScreen::~AdScreen() {
  if (engine::ui::Button* close = _close.get()) close->onClick.Unsubscribe(_closeSubscription);
  // At shutdown the world takes the objects down itself.
  if (!WorldAvailable()) return;
  if (engine::GameObject* root = _root.get(); root && !root->isDestroyRequested()) {
    root->SetActive(false);  // not drawn and not hit for the rest of this frame
    engine::Destroy(root);
  }
}

bool AdScreen::isAlive() const {
  const engine::GameObject* root = _root.get();
  return root && !root->isDestroyRequested();
}

void AdScreen::Build(int sortingOrder, std::function<void()> onClose) {
  auto* root = engine::GameObject::Create(ROOT_NAME);
  engine::DontDestroyOnLoad(root);
  _root.Reset(root);
  root->ReplaceTransform<RectTransform>();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = sortingOrder;
  _canvas.Reset(canvas);
  FitCanvas();
  engine::Transform* top = root->transform();

  // Opaque: the game does not show through an ad. The one graphic here that takes the pointer
  // everywhere, so no press reaches the UI underneath.
  auto* backdrop = Picture(Stretched("Backdrop", top), "", BACKDROP);
  backdrop->raycastTarget = true;
  Picture(Element("Rays", top, CENTER, {0, 40}, {2000, 2000}), "sprite:rays", engine::Color(1, 1, 1, 0.06f));
  Picture(Element("Glow", top, CENTER, {0, 40}, {1900, 1900}), "sprite:glow", GLOW);

  const bool rewarded = _overlay.kind() == AdKind::Rewarded;
  RectTransform* card = Element("Card", top, CENTER, {0, 40}, {920, 1120});
  Picture(card, "sprite:panel", engine::Color::White(), /*sliced=*/true);
  Picture(Element("Icon", card, TOP, {0, -70}, {200, 150}), "sprite:video", engine::Color::White());
  Label(Element("Title", card, TOP, {0, -250}, {840, 110}), "Advertisement", 88, INK);
  Label(Element("Kind", card, TOP, {0, -360}, {840, 64}), rewarded ? "Rewarded video" : "Interstitial", 48, MUTED);
  RectTransform* chip = Element("Placement", card, TOP, {0, -460}, {640, 84});
  Picture(chip, "sprite:pill", CHIP, /*sliced=*/true);
  RectTransform* chipText = Stretched("Name", chip);
  chipText->SetOffsetMin({36, 6});
  chipText->SetOffsetMax({-36, -6});
  Label(chipText, _overlay.placement().empty() ? std::string("no placement") : _overlay.placement(), 42, INK);

  RectTransform* disc = Element("Countdown", card, CENTER, {0, -160}, {250, 250});
  _disc.Reset(Picture(disc, "sprite:circle", ACCENT));
  _countdown.Reset(Label(Stretched("Seconds", disc), "", 150, engine::Color::White()));
  RectTransform* mark = Element("Done", disc, CENTER, {0, 0}, {170, 170});
  Picture(mark, "sprite:check", engine::Color::White());
  _doneMark.Reset(mark->gameObject());
  _caption.Reset(Label(Element("Caption", card, CENTER, {0, -340}, {840, 64}), "", 44, MUTED));

  RectTransform* track = Element("Progress", card, BOTTOM, {0, 90}, {760, 52});
  Picture(track, "sprite:pill", TRACK, /*sliced=*/true)->SetPixelsPerUnitMultiplier(1.2f);
  _track.Reset(track);
  RectTransform* fillRect = Stretched("Fill", track);
  fillRect->SetOffsetMin({12, 12});
  fillRect->SetOffsetMax({-12, -12});
  auto* fill = Picture(fillRect, "", FILL);
  fill->SetType(engine::ui::ImageType::Filled);
  fill->SetFillMethod(engine::ui::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  _fill.Reset(fill);

  _hint.Reset(Label(Element("Hint", top, CENTER, {0, -610}, {900, 60}), "", 40, HINT, /*bold=*/false));

  // Along the top, clear of notches.
  RectTransform* bar = Stretched("TopBar", top);
  bar->gameObject()->AddComponent<engine::ui::SafeArea>();
  RectTransform* badge = Element("Badge", bar, TOP_LEFT, {40, -44}, {150, 76});
  Picture(badge, "sprite:pill", BADGE, /*sliced=*/true);
  Label(Stretched("Text", badge), "AD", 46, INK);
  RectTransform* closeRect = Element(CLOSE_BUTTON_NAME, bar, TOP_RIGHT, {-30, -24}, {136, 136});
  auto* closeImage = Picture(closeRect, "sprite:close", engine::Color::White());
  closeImage->raycastTarget = true;
  _closeImage.Reset(closeImage);
  auto* close = closeRect->gameObject()->AddComponent<engine::ui::Button>();
  close->targetGraphic = closeImage;
  // The handler owns its callback: closing destroys this screen from inside the click.
  _closeSubscription = close->onClick.Subscribe([onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
  _close.Reset(close);
}

void AdScreen::FitCanvas() {
  engine::ui::Canvas* canvas = _canvas.get();
  if (!canvas) return;
  // The whole reference screen fits whatever the window's shape: match the width on screens
  // narrower than the reference, the height otherwise.
  const float aspect =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
  canvas->matchWidthOrHeight =
      aspect < engine::ui::Canvas::REFERENCE_WIDTH / engine::ui::Canvas::REFERENCE_HEIGHT ? 0.0f : 1.0f;
}

void AdScreen::Refresh() {
  if (!isAlive()) return;
  FitCanvas();
  const bool rewarded = _overlay.kind() == AdKind::Rewarded;
  const bool finished = _overlay.state() == AdOverlay::State::Finished;

  if (engine::ui::Text* seconds = _countdown.get()) {
    seconds->SetText(finished ? std::string() : std::to_string(_overlay.countdownSeconds()));
  }
  if (engine::GameObject* mark = _doneMark.get(); mark && mark->activeSelf() != finished) mark->SetActive(finished);
  if (engine::ui::Image* disc = _disc.get()) disc->SetColor(finished ? DONE : ACCENT);
  if (engine::ui::Image* fill = _fill.get()) fill->SetFillAmount(static_cast<float>(_overlay.progress()));

  std::string caption;
  std::string hint;
  engine::Color captionColor = MUTED;
  if (!finished) {
    caption = rewarded ? "Watch to the end for your reward" : "You can close this ad at any time";
    if (rewarded) hint = "Closing now forfeits the reward";
  } else if (rewarded && _overlay.grantsReward()) {
    caption = "Reward earned!";
    captionColor = DONE_TEXT;
    hint = "Close the ad to continue";
  } else {
    caption = "Thanks for watching";
    hint = "Close the ad to continue";
  }
  if (engine::ui::Text* c = _caption.get()) {
    c->SetText(caption);
    c->SetColor(captionColor);
  }
  if (engine::ui::Text* h = _hint.get()) h->SetText(hint);
  if (engine::ui::Image* close = _closeImage.get()) {
    close->SetColor(rewarded && !finished ? CLOSE_EARLY : engine::Color::White());
  }
}

}  // namespace platform
