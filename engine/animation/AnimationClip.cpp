/*
 * Loads keyframed clips, checks them, and gives the value of a key list at a given time. The
 * VisitFields methods name the fields for a visitor, then OnLoaded reports bad times, empty tracks
 * and repeated bones and sorts the events. Each Sample finds the segment around the time, turns
 * the time into a fraction of it, eases that fraction and mixes the two keys. The plain overloads
 * search the list every time, while the cursor overloads keep the segment, and for rotations the
 * slerp terms, in a cursor owned by the caller.
 */
#include "engine/animation/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/ext/scalar_constants.hpp>

#include "engine/data/Duplicates.h"

namespace engine {

void RotationKey::VisitFields(FieldVisitor& visitor) {
  visitor("t", t);
  visitor("v", v);
}

void VectorKey::VisitFields(FieldVisitor& visitor) {
  visitor("t", t);
  visitor("v", v);
}

void BoneTrack::VisitFields(FieldVisitor& visitor) {
  visitor("bone", bone);
  visitor("rotation", rotation);
  visitor("position", position);
  visitor("scale", scale);
}

// The names for the three parameters are shorter than the members: "float" fills floatParameter,
// for example.
void AnimationEvent::VisitFields(FieldVisitor& visitor) {
  visitor("t", t);
  visitor("function", function);
  visitor("float", floatParameter);
  visitor("int", intParameter);
  visitor("string", stringParameter);
}

void AnimationClip::VisitFields(FieldVisitor& v) {
  v("description", description);
  v("length", length);
  v("loop", loop);
  v("interpolation", interpolation);
  v("tracks", tracks);
  v("events", events);
}

namespace {
// Checks every key and reports each problem instead of stopping at the first. Times may pass the
// end by 1e-4 to allow for float rounding, so a length of 1.2 accepts 1.20005 but not 1.201. They
// must strictly increase because Sample divides by the gap between neighbouring keys and searches
// the list as sorted.
template <class Key>
void CheckKeys(const std::vector<Key>& keys, float length, const std::string& field, const DataContext& context) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].t < 0.0f || keys[i].t > length + 1e-4f)
      context.Report(fmt::format("{}[{}].t", field, i), fmt::format("expected a time in [0, {}], got {}", length, keys[i].t));
    if (i > 0 && keys[i].t <= keys[i - 1].t)
      context.Report(fmt::format("{}[{}].t", field, i),
                     fmt::format("key times must increase: {} follows {}", keys[i].t, keys[i - 1].t));
  }
}

// Smooth starts and ends with zero slope: u = 0.25 gives 0.0625 * 2.5 = 0.15625, and u = 0.5 stays
// 0.5.
float Ease(float u, AnimationInterpolation interpolation) {
  u = std::clamp(u, 0.0f, 1.0f);
  return interpolation == AnimationInterpolation::Smooth ? u * u * (3.0f - 2.0f * u) : u;
}

// Index of the last key at or before `time` (0 before the first).
template <class Key>
size_t SegmentStart(const std::vector<Key>& keys, float time) {
  // upper_bound gives the first key after the time, so the one before it starts the segment. With
  // keys at 0, 0.6 and 1.2, time 0.6 finds index 2 and returns 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.t; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Keys a cursor steps over before it searches instead (a long frame over a dense list).
constexpr size_t CURSOR_SCAN = 4;

// SegmentStart, looking forward from the cursor's segment first.
template <class Key>
size_t SegmentFrom(const std::vector<Key>& keys, float time, uint32_t& segment) {
  size_t i = segment;
  // The cursor is used only if it lies inside the list and its key is not after the time. When a
  // loop wraps back to the start, or the list has become shorter, the full search below takes
  // over.
  if (i < keys.size() && !(keys[i].t > time)) {
    for (size_t step = 0; step < CURSOR_SCAN; ++step, ++i)
      if (i + 1 >= keys.size() || keys[i + 1].t > time) {
        segment = static_cast<uint32_t>(i);
        return i;
      }
  }
  i = SegmentStart(keys, time);
  segment = static_cast<uint32_t>(i);
  return i;
}

// glm::slerp(from, to, a) term for term, with the terms that depend on the keys alone kept in
// the cursor: the same bits, without an acos and a sin per sample.
Quat CachedSlerp(const Quat& from, const Quat& to, float a, RotationCursor& cursor) {
  // Compares the key values themselves and not the segment index, so keys that were edited in
  // place also bring the terms up to date.
  if (!(cursor.ready && cursor.from == from && cursor.to == to)) {
    cursor.ready = true;
    cursor.from = from;
    cursor.to = to;
    float cosTheta = glm::dot(from, to);
    // q and -q are the same rotation. A negative dot means the path to `to` is the long way round,
    // so the angle is taken to its negation.
    cursor.negate = cosTheta < 0.0f;
    if (cursor.negate) cosTheta = -cosTheta;
    // For nearly equal keys the sine is close to 0 and the division at the end would lose all
    // precision.
    cursor.linear = cosTheta > 1.0f - glm::epsilon<float>();
    cursor.angle = cursor.linear ? 0.0f : std::acos(cosTheta);
    cursor.sinAngle = cursor.linear ? 0.0f : std::sin(cursor.angle);
  }
  const Quat z = cursor.negate ? -to : to;
  if (cursor.linear)
    return Quat(glm::mix(from.w, z.w, a), glm::mix(from.x, z.x, a), glm::mix(from.y, z.y, a), glm::mix(from.z, z.z, a));
  return (std::sin((1.0f - a) * cursor.angle) * from + std::sin(a * cursor.angle) * z) / cursor.sinAngle;
}
}  // namespace

// The negated comparison also catches a NaN length.
void AnimationClip::OnLoaded(const DataContext& context) {
  if (!(length > 0.0f)) context.Report("length", fmt::format("expected a length in seconds above 0, got {}", length));
  for (size_t i = 0; i < tracks.size(); ++i) {
    const BoneTrack& track = tracks[i];
    const std::string base = fmt::format("tracks[{}]", i);
    if (track.rotation.empty() && track.position.empty() && track.scale.empty())
      context.Report(base, "a track needs rotation, position or scale keys");
    CheckKeys(track.rotation, length, base + ".rotation", context);
    CheckKeys(track.position, length, base + ".position", context);
    CheckKeys(track.scale, length, base + ".scale", context);
  }
  std::vector<std::string> bones;
  for (const BoneTrack& track : tracks) bones.push_back(track.bone);
  // Two tracks for one bone would write the same pose entry, and the later track would win.
  for (const DuplicateName& d : FindDuplicateNames(bones))
    context.Report(fmt::format("tracks[{}].bone", d.secondIndex),
                   "bone '" + d.name + "' has " + (d.count == 2 ? std::string("two") : std::to_string(d.count)) + " tracks");
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].function.empty()) context.Report(fmt::format("events[{}].function", i), "an event needs a function name");
    if (events[i].t < 0.0f || events[i].t > length + 1e-4f)
      context.Report(fmt::format("events[{}].t", i), fmt::format("expected a time in [0, {}], got {}", length, events[i].t));
  }
  // Sorting comes after the checks so that reported indices match the order in the asset. A stable
  // sort keeps events with equal times in that order too.
  std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.t < b.t; });
}

// Times up to the first key give that key, and times from the last key on give the last, both
// without any mixing. For keys at 0 and 0.6, time 0.15 gives u = 0.25.
Quat AnimationClip::Sample(const std::vector<RotationKey>& keys, float time, AnimationInterpolation interpolation) {
  const size_t i = SegmentStart(keys, time);
  if (i + 1 >= keys.size() || time <= keys[i].t) return keys[i].v;
  const float u = (time - keys[i].t) / (keys[i + 1].t - keys[i].t);
  return glm::slerp(keys[i].v, keys[i + 1].v, Ease(u, interpolation));
}

Vec3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time, AnimationInterpolation interpolation) {
  const size_t i = SegmentStart(keys, time);
  if (i + 1 >= keys.size() || time <= keys[i].t) return keys[i].v;
  const float u = (time - keys[i].t) / (keys[i + 1].t - keys[i].t);
  return glm::mix(keys[i].v, keys[i + 1].v, Ease(u, interpolation));
}

Quat AnimationClip::Sample(const std::vector<RotationKey>& keys, float time, AnimationInterpolation interpolation,
                           RotationCursor& cursor) {
  const size_t i = SegmentFrom(keys, time, cursor.segment);
  if (i + 1 >= keys.size() || time <= keys[i].t) return keys[i].v;
  const float u = (time - keys[i].t) / (keys[i + 1].t - keys[i].t);
  return CachedSlerp(keys[i].v, keys[i + 1].v, Ease(u, interpolation), cursor);
}

Vec3 AnimationClip::Sample(const std::vector<VectorKey>& keys, float time, AnimationInterpolation interpolation,
                           KeyCursor& cursor) {
  const size_t i = SegmentFrom(keys, time, cursor.segment);
  if (i + 1 >= keys.size() || time <= keys[i].t) return keys[i].v;
  const float u = (time - keys[i].t) / (keys[i + 1].t - keys[i].t);
  return glm::mix(keys[i].v, keys[i + 1].v, Ease(u, interpolation));
}

PLIMSETT_REGISTER_ASSET(AnimationClip)

}  // namespace engine
