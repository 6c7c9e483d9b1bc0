#include "tools/animation/PropClips.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace animtool {

using engine::Vec3;

namespace {

double Round(float v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(static_cast<double>(v) * scale) / scale;
  return r == 0.0 ? 0.0 : r;
}

nlohmann::ordered_json Vec(const Vec3& v, int decimals) {
  return nlohmann::ordered_json::array({Round(v.x, decimals), Round(v.y, decimals), Round(v.z, decimals)});
}

// The giant hand's palm, in its hand's space: the hand looks at the boss's head, about 1.5 m
// ahead; the palm swings in from above, lands at 0.2 s and drops out of sight below.
PropClip HandIdle() {
  return {"GiantHand_Idle", 1.0f, true, "The giant hand waits out of sight below the view.",
          {{"Hand2/Palm", {{0, {0, -1.0f, 0.3f}, {20, 0, 0}}, {1.0f, {0, -1.0f, 0.3f}, {20, 0, 0}}}}}};
}

PropClip HandSlap() {
  return {"GiantHand_Slap", 0.6f, false,
          "A slap: the palm winds up high, swings down onto the boss's face at 0.2 s and drops away.",
          {{"Hand2/Palm",
            {{0.0f, {0, -0.9f, 0.3f}, {20, 0, 0}},
             {0.09f, {0, 0.6f, 0.45f}, {-40, 0, 0}},
             {0.2f, {0, 0.02f, 1.28f}, {4, 0, 0}},
             {0.32f, {0, -0.35f, 1.15f}, {28, 0, 0}},
             {0.6f, {0, -1.0f, 0.3f}, {20, 0, 0}}}}}};
}

PropClip PointingTap() {
  return {"PointingHand_Tap", 0.8f, true, "A pointing glove tapping the air: tap here.",
          {{"Glove",
            {{0.0f, {0, 0, 0}, {0, 0, 0}},
             {0.25f, {0, -0.14f, 0.02f}, {12, 0, 0}},
             {0.4f, {0, -0.1f, 0.01f}, {8, 0, 0}},
             {0.8f, {0, 0, 0}, {0, 0, 0}}}}}};
}

PropClip ScanIdle() {
  return {"ScanArea_Idle", 1.0f, true, "The scanner's light waits at the edge of the glass.",
          {{"Bar", {{0, {0, 0, -0.3f}, {0, 0, 0}}, {1.0f, {0, 0, -0.3f}, {0, 0, 0}}}}}};
}

PropClip ScanSweep() {
  return {"ScanArea_Scan", 1.0f, true, "The scanner's light sweeps under the glass and back.",
          {{"Bar", {{0, {0, 0, -0.3f}, {0, 0, 0}}, {0.5f, {0, 0, 0.3f}, {0, 0, 0}}, {1.0f, {0, 0, -0.3f}, {0, 0, 0}}}}}};
}

// The flat copy lifts off the press's table, flutters like a sheet of paper in front of the
// camera and settles on the table face up. Its object's -x is the printed side.
PropClip SlimFly() {
  return {"Slim_Fly", 2.6f, false, "The boss's flat copy flies off the press, flutters and lands face up.",
          {{"Sheet",
            {{0.0f, {0, 0, 0}, {0, 0, 0}},
             {0.35f, {0, 0.55f, 0.5f}, {0, 0, -14}},
             {0.85f, {0, 0.85f, 0.9f}, {0, 22, 10}},
             {1.35f, {0, 0.6f, 1.2f}, {0, -18, -12}},
             {1.9f, {0, 0.3f, 1.4f}, {0, 12, 10}},
             {2.6f, {0.1f, 0.04f, 1.5f}, {0, 0, -90}}}}}};
}

}  // namespace

std::vector<PropClip> BossPropClips() {
  return {HandIdle(), HandSlap(), PointingTap(), ScanIdle(), ScanSweep(), SlimFly()};
}

std::string WritePropClip(const PropClip& clip) {
  nlohmann::ordered_json doc;
  doc["type"] = "AnimationClip";
  doc["description"] = clip.description;
  doc["length"] = Round(clip.length, 4);
  doc["loop"] = clip.loop;
  doc["interpolation"] = "Smooth";
  nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
  for (const PropTrack& t : clip.tracks) {
    nlohmann::ordered_json position = nlohmann::ordered_json::array(), rotation = nlohmann::ordered_json::array();
    for (const PropKey& k : t.keys) {
      position.push_back({{"t", Round(k.t, 4)}, {"v", Vec(k.position, 4)}});
      rotation.push_back({{"t", Round(k.t, 4)}, {"v", Vec(k.euler, 2)}});
    }
    tracks.push_back({{"bone", t.path}, {"position", position}, {"rotation", rotation}});
  }
  doc["tracks"] = tracks;
  doc["events"] = nlohmann::ordered_json::array();
  return doc.dump(2) + "\n";
}

}  // namespace animtool
