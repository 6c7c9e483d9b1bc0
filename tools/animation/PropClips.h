#pragma once
// Clips of props (objects that are not the humanoid): key-framed local positions and
// rotations of named child objects, written as clip files under animation/clips/props/.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace animtool {

struct PropKey {
  float t;              // seconds
  engine::Vec3 position;
  engine::Vec3 euler;   // degrees
};

struct PropTrack {
  std::string path;  // below the animated object, "" for itself
  std::vector<PropKey> keys;
};

struct PropClip {
  std::string name;  // file name without .json
  float length = 1.0f;
  bool loop = false;
  std::string description;
  std::vector<PropTrack> tracks;
};

// The boss room's props: the giant hand's slap, the pointing hint, the scanner's light and the
// press's flat copy.
std::vector<PropClip> BossPropClips();
std::string WritePropClip(const PropClip& clip);

}  // namespace animtool
