#pragma once
// What the game flow asks of the advertising adapter. The flow looks the adapter up when it
// needs it and skips the request when the build has none.

namespace game {

class IAdvertisingAdapter {
 public:
  virtual ~IAdvertisingAdapter() = default;
  // An interstitial after a level (placement "int_win"), if the adapter's rules allow one.
  virtual void ShowInterstitial() = 0;
  // The banner of the main screen (placement "main_screen").
  virtual void LoadBanner() = 0;
};

}  // namespace game
