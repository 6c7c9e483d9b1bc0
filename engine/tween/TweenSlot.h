#pragma once
// Internal: the data of one tween or sequence inside the tween system. Builders (DOMove,
// TweenFloat, ...) fill a slot right after creating it; nothing else touches slots.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class Material;
}

namespace engine::detail {

enum class TweenOp : unsigned char {
  Sequence,
  Move,           // world position
  MoveAxis,       // one world axis (axis)
  LocalMove,
  LocalMoveAxis,
  Rotate,         // world rotation, with rotateMode
  LocalRotate,
  Scale,          // local scale
  Jump,           // world position with hops
  LocalJump,
  Float,          // generic accessors
  Vec3,
  Color,
  Int,            // writes every integer on the way
  MaterialFloat,  // a named float of a material
  MaterialColor,  // a named colour of a material (alphaOnly: its alpha)
};

enum class SlotState : unsigned char { Free, Active, Dead };

struct FloatAccess {
  std::function<float()> get;
  std::function<void(float)> set;
};
struct Vec3Access {
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
};
struct ColorAccess {
  std::function<Color()> get;
  std::function<void(const Color&)> set;
};
struct IntAccess {
  std::function<int()> get;  // empty: the start value was given (a counter)
  std::function<void(int)> set;
};
using TweenAccess = std::variant<std::monostate, FloatAccess, Vec3Access, ColorAccess, IntAccess>;

struct SequenceItem {
  TweenId child;                   // empty for a callback
  double start = 0;                // seconds into the sequence
  double length = 0;               // seconds, every loop of the child
  bool done = false;               // reached its end in the current pass
  std::function<void()> callback;  // fired when the sequence passes `start` going forward
};

struct TweenSlot {
  uint32_t generation = 1;
  SlotState state = SlotState::Free;
  bool isSequence = false;
  bool nested = false;   // driven by its sequence, not by the system
  bool started = false;  // start values captured
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool endIsQuat = false;  // rotation end given as a quaternion
  bool alphaOnly = false;  // colour tweens that fade
  TweenOp op = TweenOp::Float;
  RotateMode rotateMode = RotateMode::Fast;
  unsigned char axis = 0;  // 0 x, 1 y, 2 z
  Ease ease = DEFAULT_EASE;
  LoopType loopType = LoopType::Restart;
  float easeParameter = -1.0f;
  int loops = 1;             // -1 endless
  float duration = 0;        // seconds, one leg
  float delay = 0;           // seconds before the first leg
  float delayElapsed = 0;
  double elapsed = 0;        // seconds since the end of the delay
  int64_t leg = 0;           // current leg (a yoyo loop has two)
  int64_t appliedLeg = -1;   // leg of the last applied value

  TweenTarget target;        // animated object (also what kills the tween)
  TweenTarget link;          // another object whose destruction kills the tween

  Vec4 from{0}, to{0};       // start and end values (vectors, floats, colours, Euler angles)
  Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
  float jumpPower = 0;       // world units
  int jumps = 1;
  int intFrom = 0, intTo = 0, intLast = 0;
  TweenAccess access;
  std::shared_ptr<Material> material;  // kept alive while tweened
  std::string property;                // material property name

  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // Sequences.
  std::vector<SequenceItem> items;
  double sequenceDuration = 0;  // seconds, one leg
  double lastAddedAt = 0;       // where Join inserts
  double previousPosition = -1; // timeline position of the last pass; < 0 before the first
};

}  // namespace engine::detail
