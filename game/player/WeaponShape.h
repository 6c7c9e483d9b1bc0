#pragma once
// The procedural shape of a weapon: a handle and a head built from simple solids, sized in
// metres along the weapon's local +z (the handle starts at the grip, the head at its end).
// Floppy weapons are the same shape split into `segments` pieces joined by soft joints.

#include <string>

#include "engine/core/Math.h"
#include "engine/data/FieldVisitor.h"

namespace game {

enum class WeaponHead {
  Blade,   // flat, tapering blade
  Bat,     // thickening round club
  Hammer,  // block across the end
  Axe,     // flat wedge to one side
  Pipe,    // straight tube, no distinct head
  Fish,    // flattened oval body with a tail fin
  Noodle,  // thin round rod
  Loaf,    // thick rounded cylinder
  Umbrella,  // closed canopy folded round a thin shaft, ferrule at the tip
  Keyboard,  // long flat slab with rows of keys on one face
  Plunger,   // stick with a rubber cup at the end
  Swatter,   // thin stick with a flat square at the end
  Golf,      // long shaft with a rounded club head to one side
  Paddle,    // short neck with a round flat disc
  Tie,       // flat strip from a narrow knot to a wide pointed end
  Chicken,   // rubber chicken held by the legs: fat body, thin neck, head and beak
};

struct WeaponShape {
  WeaponHead head = WeaponHead::Blade;
  float handleLength = 0.25f;   // metres
  float handleRadius = 0.025f;  // metres
  float headLength = 0.8f;      // metres
  float headWidth = 0.08f;      // metres, across the swing
  float headThickness = 0.02f;  // metres, along the swing
  int segments = 1;             // floppy weapons: pieces of the soft body (>= 2)
  engine::Color handleColor{0.25f, 0.18f, 0.12f, 1.0f};
  engine::Color headColor{0.8f, 0.82f, 0.86f, 1.0f};

  float totalLength() const { return handleLength + headLength; }

  void VisitFields(engine::FieldVisitor& v) {
    v("head", head);
    v("handleLength", handleLength);
    v("handleRadius", handleRadius);
    v("headLength", headLength);
    v("headWidth", headWidth);
    v("headThickness", headThickness);
    v("segments", segments);
    v("handleColor", handleColor);
    v("headColor", headColor);
  }
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::WeaponHead, {game::WeaponHead::Blade, "Blade"}, {game::WeaponHead::Bat, "Bat"},
                    {game::WeaponHead::Hammer, "Hammer"}, {game::WeaponHead::Axe, "Axe"},
                    {game::WeaponHead::Pipe, "Pipe"}, {game::WeaponHead::Fish, "Fish"},
                    {game::WeaponHead::Noodle, "Noodle"}, {game::WeaponHead::Loaf, "Loaf"},
                    {game::WeaponHead::Umbrella, "Umbrella"}, {game::WeaponHead::Keyboard, "Keyboard"},
                    {game::WeaponHead::Plunger, "Plunger"}, {game::WeaponHead::Swatter, "Swatter"},
                    {game::WeaponHead::Golf, "Golf"}, {game::WeaponHead::Paddle, "Paddle"},
                    {game::WeaponHead::Tie, "Tie"}, {game::WeaponHead::Chicken, "Chicken"})
