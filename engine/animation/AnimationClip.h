#pragma once
// Key-framed local poses of a rig's bones over time, and events at given times. Clips are
// JSON assets ("type": "AnimationClip") under content/animation/clips/:
//
//   {"type": "AnimationClip", "length": 1.2, "loop": true, "interpolation": "Smooth",
//    "tracks": [{"bone": "UpperArm.R",
//                "rotation": [{"t": 0, "v": [0, 0, 10]}, {"t": 0.6, "v": [-80, 0, 10]}],
//                "position": [{"t": 0, "v": [0.22, 0.13, 0]}]}],
//    "events": [{"t": 1.0, "function": "ChooseAnimation"}]}
//
// Rotations are local (relative to the parent bone) as Euler angles in degrees, or as a
// quaternion [x, y, z, w]; positions and scales are local. A bone is named as in the rig
// ("Hips") or by a path below the animated object ("Hips/Spine"); "" is the object itself.
// Between keys values ease in and out ("Smooth", the default: pose-to-pose motion) or move
// at constant rate ("Linear"); before the first key and after the last they hold.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

enum class AnimationInterpolation { Smooth, Linear };

struct RotationKey {
  float t = 0.0f;  // seconds
  Quat v{1, 0, 0, 0};
  void VisitFields(FieldVisitor& visitor);
};

struct VectorKey {
  float t = 0.0f;  // seconds
  Vec3 v{0, 0, 0};
  void VisitFields(FieldVisitor& visitor);
};

struct BoneTrack {
  std::string bone;
  std::vector<RotationKey> rotation;
  std::vector<VectorKey> position;
  std::vector<VectorKey> scale;
  void VisitFields(FieldVisitor& visitor);
};

// Calls the method registered under `function` on the animated object when playback passes
// `t` (once per loop of a looping clip).
struct AnimationEvent {
  float t = 0.0f;  // seconds into the clip
  std::string function;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
  void VisitFields(FieldVisitor& visitor);
};

// Where sampling a key list last found its segment. Playback mostly moves forward a little
// each frame, so the next sample looks from here on instead of searching the whole list; the
// value found is the same either way. One per sampled list and player.
struct KeyCursor {
  uint32_t segment = 0;
};

// A rotation list's cursor also keeps the slerp terms of its segment (the angle between the
// two keys and its sine), worked out once per segment instead of once per sample.
struct RotationCursor : KeyCursor {
  Quat from{0, 0, 0, 0};  // the segment's keys the terms are for
  Quat to{0, 0, 0, 0};
  float angle = 0.0f;  // radians
  float sinAngle = 0.0f;
  bool ready = false;   // the terms are for `from` and `to`
  bool negate = false;  // `to` negated is the shorter way round
  bool linear = false;  // keys so close that the slerp falls back to a straight mix
};

class AnimationClip : public AssetBase {
  PLIMSETT_ASSET(AnimationClip)

 public:
  std::string description;  // what the clip shows, for whoever edits it
  float length = 1.0f;       // seconds, > 0
  bool loop = false;
  AnimationInterpolation interpolation = AnimationInterpolation::Smooth;
  std::vector<BoneTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time once loaded

  void VisitFields(FieldVisitor& v) override;
  // Checks lengths, key order and event times; sorts events.
  void OnLoaded(const DataContext& context) override;

  // Value of a key list at `time` seconds; the list must not be empty.
  static Quat Sample(const std::vector<RotationKey>& keys, float time, AnimationInterpolation interpolation);
  static Vec3 Sample(const std::vector<VectorKey>& keys, float time, AnimationInterpolation interpolation);
  // The same values, starting the search from (and updating) `cursor`.
  static Quat Sample(const std::vector<RotationKey>& keys, float time, AnimationInterpolation interpolation,
                     RotationCursor& cursor);
  static Vec3 Sample(const std::vector<VectorKey>& keys, float time, AnimationInterpolation interpolation,
                     KeyCursor& cursor);
};

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::AnimationInterpolation, {engine::AnimationInterpolation::Smooth, "Smooth"},
                    {engine::AnimationInterpolation::Linear, "Linear"})
