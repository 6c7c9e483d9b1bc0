#pragma once
// The bots of an autoplayed run, added to the engine in their order: the office bot first (in
// a frame where both could act, the office decides), then the level bot, which stands by while
// the office bot drives; with `shop` the level bot also runs its shopping errand between
// levels. Every run that plays past level 20 needs the office bot: the office's tutorial opens
// after a won level there and waits for it.

#include "game/autoplay/AutoPlayer.h"

namespace engine {
class Engine;
}

namespace game {

AutoPlayer& AddAutoplayBots(engine::Engine& engine, const AutoPlayer::Options& options, bool shop);

}  // namespace game
