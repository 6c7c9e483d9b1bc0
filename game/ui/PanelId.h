#pragma once
// The game's panel identifiers. The panel manager works with plain integers; there is no 0.

#include "engine/data/FieldVisitor.h"

namespace game {

enum class PanelId : int {
  StartPanel = 1,
  GamePanel = 2,
  WinPanel = 3,
  LosePanel = 4,
  AdsPanel = 5,
  AdsGamePanel = 6,
  BonusPanel = 7,
  Store = 8,
  Meta = 9,
  RateUs = 10,
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::PanelId, {game::PanelId::StartPanel, "StartPanel"}, {game::PanelId::GamePanel, "GamePanel"},
                    {game::PanelId::WinPanel, "WinPanel"}, {game::PanelId::LosePanel, "LosePanel"},
                    {game::PanelId::AdsPanel, "AdsPanel"}, {game::PanelId::AdsGamePanel, "AdsGamePanel"},
                    {game::PanelId::BonusPanel, "BonusPanel"}, {game::PanelId::Store, "Store"},
                    {game::PanelId::Meta, "Meta"}, {game::PanelId::RateUs, "RateUs"})
