#pragma once
// A clip as authored: key poses of the humanoid at times, and events.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "tools/animation/BodyPose.h"

namespace animtool {

struct KeyPose {
  float time;  // seconds
  BodyPose pose;
};

struct ClipRecipe {
  std::string name;  // file name without .json
  float length = 1.0f;
  bool loop = true;
  std::vector<KeyPose> keys;  // a looping clip's last key should repeat its first
  std::vector<engine::AnimationEvent> events;
  std::string description;  // what the pose shows, for the preview sheet
};

// Mirror image of a pose (left and right swapped): what a left punch is to a right one.
BodyPose Mirror(const BodyPose& pose);

// The humanoid clips of the game's characters.
std::vector<ClipRecipe> HumanoidClips();

// Turns a recipe into the clip file's text.
std::string WriteClip(const ClipRecipe& recipe);

}  // namespace animtool
