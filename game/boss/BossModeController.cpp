/*
 * Drives a boss fight from the saved kind to the win. Awake picks the mode and finds the fixtures,
 * and Start subscribes and lets the fixtures prepare themselves. OnBossMode is answered by raising
 * OnBossStart with the mode, and OnBossReady, raised once the boss is in place, brings up the
 * tutorial. Hits then add up in BossHit until the damage reaches 1, when StartWin reports the win
 * and runs the Win task, which waits, saves the next kind and raises OnBossWin.
 */
#include "game/boss/BossModeController.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossHand.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/boss/BossTutorial.h"
#include "game/boss/BossView.h"
#include "game/core/GameEvents.h"
#include "game/core/Saves.h"
#include "game/services/EventsAnalytics.h"

namespace game {

namespace {
constexpr float BOSS_TURN_SECONDS = 1.0f;

// The rotation that looks the other way from `t`'s forward.
engine::Quat HalfTurnOf(const engine::Transform& t) { return engine::LookRotation(-t.forward()); }
}  // namespace

BossMode BossModeController::NextMode(BossMode mode) {
  const int value = static_cast<int>(mode);
  // Weapon, or a value above it, wraps to Scanner, so the cast cannot go past the last kind.
  return value >= static_cast<int>(BossMode::Weapon) ? BossMode::Scanner : static_cast<BossMode>(value + 1);
}

BossMode BossModeController::ModeFromSaved(int saved) {
  // The range is checked before the cast, so that a stray number does not become a BossMode that
  // the switches below have no case for.
  if (saved >= static_cast<int>(BossMode::Scanner) && saved <= static_cast<int>(BossMode::Weapon))
    return static_cast<BossMode>(saved);
  return BossMode::Scanner;
}

void BossModeController::Awake() {
  const int saved = Saves::BossMode().Value();
  bossMode = ModeFromSaved(saved);
  // A difference means that the fallback was taken. The stored value is left as it is here; Win
  // overwrites it after the fight.
  if (static_cast<int>(bossMode) != saved)
    engine::Log::Warning("{}: saved BossMode {} names no boss kind; the scanner fight is prepared",
                         gameObject()->path(), saved);
  // BossHand is searched for globally, while the boss, the press and the scanner have to sit below
  // this object to be found.
  _bossHand = engine::FindObjectOfType<BossHand>(true);
  _boss = GetComponentInChildren<BossComponent>(true);
  _bossPress = GetComponentInChildren<BossPress>(true);
  _bossScanner = GetComponentInChildren<BossScanner>(true);
}

void BossModeController::Start() {
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossMode.Subscribe(this, &BossModeController::OnBossMode);
    events->OnBossReady.Subscribe(this, &BossModeController::OnBossReady);
    _subscribed = true;
  }
  SetupEnvironment();
}

void BossModeController::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossMode.Unsubscribe(this, &BossModeController::OnBossMode);
    events->OnBossReady.Unsubscribe(this, &BossModeController::OnBossReady);
  }
}

void BossModeController::SetupEnvironment() {
  // The mode goes to the fixtures that do not match it as well, because the press and the hand
  // switch themselves off when another kind is being fought.
  if (BossScanner* scanner = _bossScanner.get()) scanner->Setup(bossMode);
  if (BossPress* press = _bossPress.get()) press->Setup(bossMode);
  if (BossHand* hand = _bossHand.get()) hand->Setup(bossMode);
  // The weapon fight has no fixture among these, so the boss is turned away here; RotateBoss later
  // makes the opposite half turn.
  if (bossMode == BossMode::Weapon)
    if (BossComponent* boss = _boss.get()) boss->transform()->SetRotation(HalfTurnOf(*boss->transform()));
}

engine::Transform* BossModeController::GetPlayerPoint() const {
  // A missing fixture falls through to playerPoint. A fixture that exists but has no point of its
  // own does not: its null is returned, so callers must check the result.
  if (bossMode == BossMode::Scanner)
    if (BossScanner* scanner = _bossScanner.get()) return scanner->PlayerPosition();
  if (bossMode == BossMode::Press)
    if (BossPress* press = _bossPress.get()) return press->PlayerPosition();
  return playerPoint.get();
}

engine::Vec3 BossModeController::LookPoint() const {
  if (bossMode == BossMode::Scanner)
    if (BossScanner* scanner = _bossScanner.get()) return scanner->transform()->position();
  if (bossMode == BossMode::Press || bossMode == BossMode::Hand)
    if (BossComponent* boss = _boss.get()) return boss->transform()->position();
  // With no fixture or boss to face, the player's own standing point is used, and failing that the
  // controller's position, so there is a point to return in any case.
  if (engine::Transform* p = playerPoint.get()) return p->position();
  return transform()->position();
}

void BossModeController::RotateBoss() {
  BossComponent* boss = _boss.get();
  if (!boss) return;
  // The callback runs a second later, when the boss may be gone, so it goes through a Ref and
  // checks it instead of keeping the raw pointer.
  engine::Ref<BossComponent> ref = boss;
  // The colliders come on when the turn completes, not when it starts. TurnOnColliders also raises
  // OnBossReady, so the tutorial waits for the boss to face the player.
  engine::DORotateQuaternion(boss->transform(), HalfTurnOf(*boss->transform()), BOSS_TURN_SECONDS).OnComplete([ref] {
    if (BossComponent* b = ref.get()) b->TurnOnColliders();
  });
}

void BossModeController::OnWeaponThrow() {
  // The view reacts in whichever mode is being fought; the switch then adds the fixture's
  // reaction. Weapon has none and falls to the default.
  if (BossComponent* boss = _boss.get())
    if (BossView* view = boss->GetComponent<BossView>()) view->OnWeaponThrow();
  switch (bossMode) {
    case BossMode::Scanner:
      if (BossScanner* scanner = _bossScanner.get()) scanner->OnWeaponThrow();
      break;
    case BossMode::Press:
      if (BossPress* press = _bossPress.get()) press->OnWeaponThrow();
      break;
    case BossMode::Hand:
      if (BossHand* hand = _bossHand.get()) hand->OnWeaponThrow();
      break;
    default: break;
  }
}

void BossModeController::OnBossMode() {
  if (GameEvents* events = GameEvents::Instance()) events->OnBossStart.Raise(bossMode);
}

void BossModeController::OnBossReady() {
  engine::Log::Info("{}: the {} fight is ready at frame {}", gameObject()->path(), engine::EnumNames<BossMode>::Get().NameOf(static_cast<int>(bossMode)),
                    engine::Time::frameCount());
  // The tutorial is looked up when the fight becomes ready and kept for BossHit, which uses this
  // reference to switch the hint off.
  _bossTutorial = engine::FindObjectOfType<BossTutorial>(true);
  if (BossTutorial* tutorial = _bossTutorial.get()) tutorial->Switch(bossMode, true);
}

bool BossModeController::BossHit() {
  // Tested before this hit is added, so the first hit leaves the hint up. With 0.1 per hit, the
  // first sees 0 and the second sees 0.1 and switches it off.
  if (bossDamage > 0.0f)
    if (BossTutorial* tutorial = _bossTutorial.get()) tutorial->Switch(bossMode, false);
  // The sum is not capped: with 0.1 per hit the tenth reaches 1, and an eleventh would raise
  // OnBossHit with about 1.1 and return true again. Receivers that need 0 to 1 must clamp.
  bossDamage += bossDamageValue;
  if (GameEvents* events = GameEvents::Instance()) events->OnBossHit.Raise(bossDamage);
  if (bossDamage >= 1.0f) {
    StartWin();
    return true;
  }
  return false;
}

float BossModeController::WinDelay() const {
  if (bossMode == BossMode::Scanner) return scannerDelayBeforeWin;
  if (bossMode == BossMode::Press) return pressDelayBeforeWin;
  return 0.0f;
}

void BossModeController::StartWin() {
  // BossHit calls this again for hits that land after the kill; the flag keeps the analytics
  // report and the move to the next kind to one each.
  if (_isBoosWin) return;
  _isBoosWin = true;
  engine::Log::Info("{}: the boss is beaten at frame {}", gameObject()->path(), engine::Time::frameCount());
  if (EventsAnalytics* analytics = EventsAnalytics::Instance()) {
    switch (bossMode) {
      case BossMode::Scanner: analytics->BossWinScanner(); break;
      case BossMode::Press: analytics->BossWinPress(); break;
      case BossMode::Hand: analytics->BossWinHand(); break;
      case BossMode::Weapon: analytics->BossWinWeapon(); break;
      default: break;
    }
  }
  engine::RunTask(Win(), engine::DestroyToken(*this));
}

engine::Task BossModeController::Win() {
  // Hand and Weapon have a delay of 0 and skip the wait.
  if (const float delay = WinDelay(); delay > 0.0f) co_await engine::Delay(delay);
  // Advanced from the kind that was fought, so a damaged saved value cannot repeat a kind.
  Saves::BossMode().SetValue(static_cast<int>(NextMode(bossMode)));
  // Raised after the save, so a listener that reads the saved kind already sees the next one,
  // while bossMode still names the kind just fought.
  if (GameEvents* events = GameEvents::Instance()) events->OnBossWin.Raise();
}

// bossMode and bossDamage are left out: the mode comes from the save in Awake, and the damage is
// counted up from 0 during the fight.
void BossModeController::VisitFields(engine::FieldVisitor& v) {
  v("pressDelayBeforeWin", pressDelayBeforeWin);
  v("scannerDelayBeforeWin", scannerDelayBeforeWin);
  v("bossDamageValue", bossDamageValue);
  v("bossMoveToStartPoint", bossMoveToStartPoint);
  v("playerPoint", playerPoint);
}

PLIMSETT_REGISTER_COMPONENT(BossModeController)

}  // namespace game
