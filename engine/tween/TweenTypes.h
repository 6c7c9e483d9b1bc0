#pragma once
// Small vocabulary shared by the tween handles, the tween system and the tween builders.

#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// How a tween repeats (SetLoops).
//  Restart:     each loop plays from the start value to the end value again.
//  Yoyo:        each loop goes to the end value and back to the start value (two legs of the
//               tween's duration), so a finite yoyo tween always ends where it started.
//  Incremental: each loop continues from where the last one ended by the same change
//               (a move of +1 on x played 3 times ends at +3).
enum class LoopType : unsigned char { Restart, Yoyo, Incremental };

// How a rotation tween reaches its end (DORotate, DOLocalRotate).
//  Fast:          shortest path from the current rotation to the end rotation (never > 180°).
//  FastBeyond360: Euler angles move from the current ones to the given ones, so (0, 720, 0)
//                 turns twice.
//  WorldAxisAdd:  the given Euler angles are added about the world axes.
//  LocalAxisAdd:  the given Euler angles are added about the object's own axes.
enum class RotateMode : unsigned char { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Identifies a tween or sequence: a slot of the tween system and its generation.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

// The object a tween animates or depends on: once it is destroyed the tween dies silently.
// Built from a pointer, a reference or a Ref; null means "depends on nothing".
struct TweenTarget {
  ObjectId id;
  Object* object = nullptr;

  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(Object* o) : id(o ? o->id() : ObjectId{}), object(o) {}
  TweenTarget(Object& o) : id(o.id()), object(&o) {}
  template <class T>
  TweenTarget(const Ref<T>& ref) : TweenTarget(static_cast<Object*>(ref.get())) {}
};

}  // namespace engine
