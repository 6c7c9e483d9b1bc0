/*
 * Collects a star rating and then closes the panel. Star clicks raise `_chosen` and reveal the
 * confirming button, which compares the rating with `_highRatingFrom` and starts a delayed close
 * with or without the store page. `_closing` is set for the length of that delay and makes the
 * star, store and back handlers return early; OnEnable() clears the rating and the flag for the
 * next showing.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/RateUsPanel.h"

#include "platform/Services.h"
#include "platform/url/UrlOpener.h"
#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/UI.h"

namespace game {

void RateUsPanel::VisitFields(engine::FieldVisitor& v) {
  v("links", _links);
  v("_imagesStar", _imagesStar);
  v("_whiteSprite", _whiteSprite);
  v("greySprite", _greySprite);
  v("_alphaBtn", _alphaBtn);
  v("starButtons", _starButtons);
  v("confirmButton", _confirmButton);
  v("closeButton", _closeButton);
  v("highRatingFrom", _highRatingFrom);
}

void RateUsPanel::Awake() {
  for (size_t i = 0; i < _starButtons.size(); ++i) {
    if (!_starButtons[i]) continue;
    // Captured by value, so each star keeps its own count: index 0 passes 1.
    const int count = static_cast<int>(i) + 1;
    _wired.emplace_back(_starButtons[i], _starButtons[i]->onClick.Subscribe([this, count] { OnClickStart(count); }));
  }
  if (_confirmButton) _wired.emplace_back(_confirmButton, _confirmButton->onClick.Subscribe([this] { OnConfirm(); }));
  if (_closeButton) _wired.emplace_back(_closeButton, _closeButton->onClick.Subscribe([this] { OnClickBack(); }));
}

void RateUsPanel::OnDestroy() {
  // The handlers capture `this`, so they must be unsubscribed before the panel is gone.
  for (auto& [button, handle] : _wired)
    if (button) button->onClick.Unsubscribe(handle);
  _wired.clear();
}

void RateUsPanel::OnEnable() {
  _chosen = 0;
  _closing = false;
  for (auto& star : _imagesStar)
    if (star && _greySprite) star->SetSprite(_greySprite.shared());
  if (_alphaBtn) {
    _alphaBtn->alpha = 0.0f;
    _alphaBtn->interactable = false;
    _alphaBtn->blocksRaycasts = false;
  }
}

void RateUsPanel::OnClickStart(int count) {
  if (_closing) return;
  // The rating never drops during a showing: star 2 tapped after star 4 leaves 4 chosen and four
  // stars lit.
  _chosen = std::max(_chosen, count);
  for (int i = 0; i < count && i < static_cast<int>(_imagesStar.size()); ++i)
    if (_imagesStar[static_cast<size_t>(i)]) _imagesStar[static_cast<size_t>(i)]->SetSprite(_whiteSprite.shared());
  if (_alphaBtn) {
    _alphaBtn->alpha = 1.0f;
    _alphaBtn->interactable = true;
    _alphaBtn->blocksRaycasts = true;
  }
}

void RateUsPanel::OnConfirm() {
  if (_chosen >= _highRatingFrom) GoURL();
  else OnClickLittleStars();
}

void RateUsPanel::OnClickLittleStars() {
  _closing = true;
  engine::RunTask(CloseAfterDelay(false), engine::DestroyToken(*this));
}

void RateUsPanel::GoURL() {
  if (_closing) return;
  _closing = true;
  // The token ties the task to this component, whose members the coroutine still uses after the
  // delay.
  engine::RunTask(CloseAfterDelay(true), engine::DestroyToken(*this));
}

void RateUsPanel::OnClickBack() {
  if (_closing) return;
  Close();
}

engine::Task RateUsPanel::CloseAfterDelay(bool openStorePage) {
  co_await engine::Delay(DELAY_CLOSE);
  // With no link the page is skipped, but the panel still closes.
  if (openStorePage && _links && !_links->GooglePlayUrl().empty()) platform::Services::Url().Open(_links->GooglePlayUrl());
  _closing = false;
  Close();
}

void RateUsPanel::Close() {
  if (auto* ui = UI::Instance()) ui->Back();
  gameObject()->SetActive(false);
}

PLIMSETT_REGISTER_COMPONENT(RateUsPanel)

}  // namespace game
