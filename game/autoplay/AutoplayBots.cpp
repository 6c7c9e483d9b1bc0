/*
 * Creates the autoplay bots, hands them to the engine and links them by plain pointers, which hold
 * only while the engine keeps its systems.
 */
#include "game/autoplay/AutoplayBots.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/autoplay/EnemySight.h"
#include "game/autoplay/OfficeBot.h"
#include "game/autoplay/StoreShopper.h"

namespace game {

AutoPlayer& AddAutoplayBots(engine::Engine& engine, const AutoPlayer::Options& options, bool shop) {
  auto* office = static_cast<OfficeBot*>(engine.AddSystem(std::make_unique<OfficeBot>()));
  auto* levels = static_cast<AutoPlayer*>(engine.AddSystem(std::make_unique<AutoPlayer>(options, WhatIsInReach)));
  // Captures the pointer, not an answer, so each call asks the office bot afresh.
  levels->SetStandBy([office] { return office->WantsControl(); });
  if (shop) levels->SetErrand(static_cast<StoreShopper*>(engine.AddSystem(std::make_unique<StoreShopper>())));
  return *levels;
}

}  // namespace game
