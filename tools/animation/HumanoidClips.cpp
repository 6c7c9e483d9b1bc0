// The key poses of every humanoid clip. Stylised, pose-to-pose motion: each clip is a handful
// of readable key poses eased into each other, so that every action reads from across the
// room on a phone screen. Hand and foot targets are in metres (x right, y up, z forward).

#include <cmath>

#include "tools/animation/ClipRecipe.h"

namespace animtool {

namespace {

using L = LimbPose;
using engine::AnimationEvent;

// Where elbows point: behind and a little outside the body; knees: forward.
Vec3 ElbowBack(Side s) { return {s == LEFT ? -0.35f : 0.35f, -0.3f, -1.0f}; }
// Mostly sideways, for hands working in front of the body. Just the direction of a pole counts:
// SolveLimb drops the part along the limb and normalises the rest.
Vec3 ElbowOut(Side s) { return {s == LEFT ? -1.0f : 1.0f, -0.3f, -0.3f}; }
// Mostly downwards, for hands raised to the head or held out at shoulder height, so that the
// forearm stands up from a low elbow.
Vec3 ElbowDown(Side s) { return {s == LEFT ? -0.5f : 0.5f, -1.0f, -0.2f}; }
// Gives an outward amount its sign for the side: 0.13 becomes -0.13 on the left. It serves z
// angles as well as x positions, because negative z swings a hanging left arm outwards and
// positive z a right one.
float X(Side s, float right) { return s == LEFT ? -right : right; }

AnimationEvent Event(float t, const char* function) {
  AnimationEvent e;
  e.t = t;
  e.function = function;
  return e;
}

// ---- base poses ----------------------------------------------------------------------

BodyPose Stand() {
  // The legs keep their default of no rotation, so they stay at rest. Negative x swings a hanging
  // limb forward: the -8 on the lower arms is a slight elbow bend.
  BodyPose p;
  p.arm[LEFT] = L::Fk({0, 0, -7}, {-8, 0, 0});
  p.arm[RIGHT] = L::Fk({0, 0, 7}, {-8, 0, 0});
  return p;
}

// Breathing in: chest up, arms a touch out.
BodyPose Inhale(BodyPose p, float amount = 1.0f) {
  // The pose is taken by value, so the caller's base is unchanged. Amounts are added to what is
  // there: an amount of 2 takes 5 degrees off chest.x and raises the hips 8 mm. IK arms are
  // skipped below, since the solver ignores their upper angle.
  p.chest.x -= 2.5f * amount;
  p.head.x -= 1.5f * amount;
  p.hipsOffset.y += 0.004f * amount;
  for (int s = 0; s < 2; ++s)
    if (!p.arm[static_cast<size_t>(s)].ik) p.arm[static_cast<size_t>(s)].upper.z += X(static_cast<Side>(s), 2.0f) * amount;
  return p;
}

// Feet apart, knees soft: ready to fight.
BodyPose Stance(BodyPose p, float crouch = 0.04f) {
  // The crouch adds to an existing hips offset, but the leg angles are fixed and replace earlier
  // ones. A pose that sinks much deeper, as in Press3, therefore sets its own legs after this
  // call.
  p.hipsOffset.y -= crouch;
  p.leg[LEFT] = L::Fk({-14, -4, -6}, {20, 0, 0}, {-6, 0, 0});
  p.leg[RIGHT] = L::Fk({8, 10, 6}, {14, 0, 0}, {-4, 0, 0});
  return p;
}

// On a chair of seat height 0.5 m, hands on the thighs.
BodyPose Seated() {
  // The thighs swing 90 degrees forward to lie level and the knees bend 90 back, so the shins hang
  // straight down. The hand targets are in character space and do not follow the trunk if it
  // leans.
  BodyPose p;
  p.hipsOffset = {0, -0.44f, -0.05f};
  p.leg[LEFT] = L::Fk({-90, -6, 0}, {90, 0, 0});
  p.leg[RIGHT] = L::Fk({-90, 6, 0}, {90, 0, 0});
  for (Side s : {LEFT, RIGHT})
    p.arm[s] = L::Reach({X(s, 0.13f), 0.62f, 0.22f}, Frame::Character, ElbowBack(s), {0, 0, X(s, -10)});
  return p;
}

// Seated at a desk, both hands on the keyboard; `lift` raises one hand (typing).
BodyPose AtKeyboard(float liftLeft = 0.0f, float liftRight = 0.0f, float lean = 8.0f) {
  // Replaces the arms of Seated and keeps its legs. The hands aim at 0.78 m plus the lift whatever
  // the lean, as their targets are in character space. A negative lift presses down: -0.02 gives
  // 0.76 m.
  BodyPose p = Seated();
  p.spine.x = lean;
  p.chest.x = 4;
  p.head.x = 10;
  p.arm[LEFT] = L::Reach({-0.14f, 0.78f + liftLeft, 0.38f}, Frame::Character, ElbowOut(LEFT), {15, 0, 0});
  p.arm[RIGHT] = L::Reach({0.14f, 0.78f + liftRight, 0.38f}, Frame::Character, ElbowOut(RIGHT), {15, 0, 0});
  return p;
}

// A phone held to the ear of side `s` (wrist under the ear, forearm up).
LimbPose PhoneAtEar(Side s) { return L::Reach({X(s, 0.15f), 0.05f, 0.02f}, Frame::Head, ElbowDown(s), {0, 0, 0}); }
// Given in hips space, so the hand stays on the hip when the pose shifts or tilts the pelvis.
LimbPose HandOnHip(Side s) { return L::Reach({X(s, 0.2f), 0.0f, 0.02f}, Frame::Hips, ElbowOut(s), {0, 0, X(s, 30)}); }

BodyPose Guard() {
  // Both fists are held in chest space and swing with the trunk. Poses copied from this one can
  // twist the chest and leave the free hand on guard without a new target.
  BodyPose p = Stance(Stand());
  p.chest.x = 6;
  p.head.x = 4;
  p.arm[LEFT] = L::Reach({-0.1f, 0.2f, 0.3f}, Frame::Chest, {-1, -1, -0.3f});
  p.arm[RIGHT] = L::Reach({0.1f, 0.17f, 0.24f}, Frame::Chest, {1, -1, -0.3f});
  return p;
}

// ---- locomotion ----------------------------------------------------------------------

// Right foot striking the ground in front, left pushing off behind.
BodyPose WalkContact() {
  // Negative y turns the hips left, which brings the right hip forward with the right leg. The
  // chest turns 9 degrees back over the hips' -6, a net 3 to the right, and the left arm swings
  // forward against the leg. The right foot's angles add up to -32, toes up for the heel strike.
  BodyPose p = Stand();
  p.hipsOffset.y = -0.025f;
  p.hips.y = -6;
  p.chest.y = 9;
  p.leg[RIGHT] = L::Fk({-28, 0, 0}, {6, 0, 0}, {-10, 0, 0});
  p.leg[LEFT] = L::Fk({18, 0, 0}, {24, 0, 0}, {14, 0, 0});
  p.arm[LEFT] = L::Fk({-24, 0, -7}, {-24, 0, 0});
  p.arm[RIGHT] = L::Fk({22, 0, 7}, {-10, 0, 0});
  return p;
}

// Right foot under the body, left swinging through.
BodyPose WalkPassing() {
  // The supporting leg is almost straight and lifts the hips to 1 cm above rest, from 2.5 cm below
  // at contact. The left knee bends 46 degrees to carry the foot clear of the ground. There is no
  // twist here, halfway between two mirrored contacts.
  BodyPose p = Stand();
  p.hipsOffset.y = 0.01f;
  p.leg[RIGHT] = L::Fk({-2, 0, 0}, {4, 0, 0});
  p.leg[LEFT] = L::Fk({-14, 0, 0}, {46, 0, 0}, {12, 0, 0});
  p.arm[LEFT] = L::Fk({-4, 0, -7}, {-16, 0, 0});
  p.arm[RIGHT] = L::Fk({4, 0, 7}, {-12, 0, 0});
  return p;
}

// Built like WalkContact, right leg and left arm in front, with wider swings and elbows bent about
// 80 degrees. The head tilts back 6 degrees against the spine's forward lean of 10, so the runner
// looks ahead.
BodyPose RunStride() {
  BodyPose p = Stand();
  p.hipsOffset.y = -0.04f;
  p.hips.y = -8;
  p.spine.x = 10;
  p.chest.y = 11;
  p.head.x = -6;
  p.leg[RIGHT] = L::Fk({-46, 0, 0}, {24, 0, 0}, {-12, 0, 0});
  p.leg[LEFT] = L::Fk({26, 0, 0}, {72, 0, 0}, {24, 0, 0});
  p.arm[LEFT] = L::Fk({-42, 0, -8}, {-86, 0, 0});
  p.arm[RIGHT] = L::Fk({36, 0, 8}, {-78, 0, 0});
  return p;
}

// The hips are 3 cm above rest here and 4 cm below in RunStride, so the body bobs 7 cm, twice per
// cycle. The left knee folds to 104 degrees to bring that leg through.
BodyPose RunFlight() {
  BodyPose p = Stand();
  p.hipsOffset.y = 0.03f;
  p.spine.x = 10;
  p.head.x = -6;
  p.leg[RIGHT] = L::Fk({-8, 0, 0}, {16, 0, 0});
  p.leg[LEFT] = L::Fk({-34, 0, 0}, {104, 0, 0}, {20, 0, 0});
  p.arm[LEFT] = L::Fk({-2, 0, -8}, {-86, 0, 0});
  p.arm[RIGHT] = L::Fk({2, 0, 8}, {-84, 0, 0});
  return p;
}

// A cycle from a stride and a passing pose and their mirror images.
std::vector<KeyPose> Cycle(float length, const BodyPose& stride, const BodyPose& passing) {
  // Both input poses belong to the right foot's step, and the mirror images supply the left one. A
  // length of 0.66 puts the keys at 0, 0.165, 0.33, 0.495 and 0.66 s. The last key repeats the
  // first so that the loop has no jump.
  return {{0.0f, stride},
          {length * 0.25f, passing},
          {length * 0.5f, Mirror(stride)},
          {length * 0.75f, Mirror(passing)},
          {length, stride}};
}

// The same cycle with both arms held by `arms` (carrying something).
std::vector<KeyPose> CarryCycle(float length, const BodyPose& stride, const BodyPose& passing, const LimbPose& left,
                                const LimbPose& right) {
  // The arms are set after Cycle has mirrored the poses. Set earlier, they would change sides in
  // the second half of the cycle.
  auto keys = Cycle(length, stride, passing);
  for (KeyPose& k : keys) {
    k.pose.arm[LEFT] = left;
    k.pose.arm[RIGHT] = right;
    k.pose.chest.y *= 0.3f;  // arms held: less counter-swing
  }
  return keys;
}

// Idle loop: `base` with a breath in at the middle.
std::vector<KeyPose> Breathing(float length, const BodyPose& base, float amount = 1.0f) {
  // The first and last keys are the same pose, which closes the loop. Hands with IK targets in
  // chest space still rise with the breath, as the chest carries them.
  return {{0.0f, base}, {length * 0.5f, Inhale(base, amount)}, {length, base}};
}

// The clips here end their keys exactly at `length`. When a clip is retimed, its length, its last
// key and an event at its end have to move together.
ClipRecipe Clip(const char* name, float length, bool loop, std::vector<KeyPose> keys, const char* description,
              std::vector<AnimationEvent> events = {}) {
  ClipRecipe c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  c.keys = std::move(keys);
  c.events = std::move(events);
  c.description = description;
  return c;
}

// ---- enemy idles (AnimationType) -------------------------------------------------------

ClipRecipe IdleSimple() {
  return Clip("Idle_Simple", 3.0f, true, Breathing(3.0f, Stand()), "Standing, breathing calmly, arms hanging.");
}

// The phone hand is placed in head space and the other in hips space, so both keep contact while
// the head nods and the weight shifts. The later poses are copies of the first and state just what
// differs.
ClipRecipe IdlePhone() {
  BodyPose a = Stand();
  a.arm[RIGHT] = PhoneAtEar(RIGHT);
  a.arm[LEFT] = HandOnHip(LEFT);
  a.head = {4, 8, -12};
  a.hipsOffset.x = 0.03f;
  a.hips.z = -3;
  a.leg[RIGHT] = L::Fk({0, 0, -3}, {0, 0, 0});
  a.leg[LEFT] = L::Fk({-4, -6, 3}, {8, 0, 0});
  BodyPose nod = a;
  nod.head = {14, 4, -14};
  BodyPose shift = a;
  shift.hipsOffset.x = -0.02f;
  shift.hips.z = 2;
  shift.head = {2, 14, -10};
  return Clip("Idle_Phone", 4.0f, true, {{0, a}, {1.0f, nod}, {2.0f, shift}, {3.0f, nod}, {4.0f, a}},
              "Standing on the phone: right hand at the ear, left hand on the hip, nodding.");
}

// Inhale lifts the chest here, but its change to the head is replaced by the look to the left,
// since negative y turns left. The arms use IK, so the breath leaves their targets alone.
ClipRecipe IdleSit() {
  BodyPose a = Seated();
  BodyPose left = Inhale(a);
  left.head = {0, -22, 0};
  BodyPose right = a;
  right.head = {4, 20, 0};
  return Clip("Idle_Sit", 4.0f, true, {{0, a}, {1.3f, left}, {2.7f, right}, {4.0f, a}},
              "Sitting on a chair, hands on the thighs, looking around.");
}

// The second gesture is the mirror image of the first, so the arms trade high and low. The wide
// pose comes between them in both directions, which spaces the keys 0.75 s apart.
ClipRecipe IdleTalkArmsBlows() {
  BodyPose a = Stand();
  a.arm[RIGHT] = L::Reach({0.48f, 1.48f, 0.32f}, Frame::Character, ElbowDown(RIGHT), {0, 0, 20});
  a.arm[LEFT] = L::Reach({-0.38f, 1.05f, 0.3f}, Frame::Character, ElbowBack(LEFT));
  a.chest.y = -8;
  a.head = {-4, -10, 0};
  BodyPose b = Mirror(a);
  BodyPose wide = Stand();
  wide.arm[RIGHT] = L::Reach({0.5f, 1.3f, 0.2f}, Frame::Character, ElbowDown(RIGHT), {0, 0, 20});
  wide.arm[LEFT] = L::Reach({-0.5f, 1.3f, 0.2f}, Frame::Character, ElbowDown(LEFT), {0, 0, -20});
  wide.chest.x = -6;
  wide.head.x = -8;
  return Clip("Idle_TalkArmsBlows", 3.0f, true, {{0, a}, {0.75f, wide}, {1.5f, b}, {2.25f, wide}, {3.0f, a}},
              "Talking heatedly: both arms thrown wide in big alternating gestures.");
}

// The gesture plays twice per loop. Between the two poses the hand rises 7 cm and rolls 10 degrees
// further, while the head goes from slightly bowed to slightly raised.
ClipRecipe IdleTalkSimple() {
  BodyPose a = Stand();
  a.arm[RIGHT] = L::Reach({0.16f, 1.2f, 0.3f}, Frame::Character, ElbowBack(RIGHT), {0, 0, 60});
  a.head = {2, -6, 0};
  BodyPose b = a;
  b.arm[RIGHT] = L::Reach({0.24f, 1.27f, 0.33f}, Frame::Character, ElbowBack(RIGHT), {0, 0, 70});
  b.head = {-5, -2, 3};
  return Clip("Idle_TalkSimple", 3.0f, true, {{0, a}, {0.75f, b}, {1.5f, a}, {2.25f, b}, {3.0f, a}},
              "Chatting: the right hand turns up at chest height, small nods.");
}

ClipRecipe IdleDrinkWater() {
  BodyPose low = Stand();
  low.arm[RIGHT] = L::Reach({0.16f, 1.05f, 0.24f}, Frame::Character, ElbowBack(RIGHT), {0, 0, 80});
  BodyPose sip = low;
  sip.arm[RIGHT] = L::Reach({0.04f, 0.03f, 0.16f}, Frame::Head, ElbowDown(RIGHT), {-30, 0, 80});
  BodyPose gulp = sip;
  gulp.head = {-30, 0, 0};
  gulp.chest.x = -6;
  gulp.arm[RIGHT] = L::Reach({0.04f, 0.04f, 0.16f}, Frame::Head, ElbowDown(RIGHT), {-50, 0, 80});
  return Clip("Idle_DrinkWater", 4.0f, true,
              {{0, low}, {1.0f, sip}, {1.5f, gulp}, {2.4f, gulp}, {3.0f, sip}, {3.5f, low}, {4.0f, low}},
              "Drinking water: a cup raised to the mouth, head tipped back to drink.");
}

// The raised pose is symmetrical, so mirroring the left lean changes nothing but the side. Spine
// and chest together lean 22 degrees. The hands are placed above the head in its own space, so
// they go over with it.
ClipRecipe IdleArmStretching() {
  BodyPose a = Stand();
  BodyPose up = Inhale(Stand(), 2.0f);
  up.arm[LEFT] = L::Reach({-0.1f, 0.62f, 0.0f}, Frame::Head, ElbowOut(LEFT));
  up.arm[RIGHT] = L::Reach({0.1f, 0.62f, 0.0f}, Frame::Head, ElbowOut(RIGHT));
  up.head.x = -12;
  BodyPose left = up;
  left.spine.z = 12;
  left.chest.z = 10;
  BodyPose right = Mirror(left);
  return Clip("Idle_ArmStretching", 4.0f, true, {{0, a}, {0.9f, up}, {1.8f, left}, {2.7f, right}, {3.4f, up}, {4.0f, a}},
              "Stretching: both arms straight up over the head, leaning left then right.");
}

// The patting hand is in character space, so the chest's turn to the right does not carry it away
// from the shoulder it pats. It drops 9 cm three times, and the last return takes 0.5 s instead of
// 0.3 to leave a pause.
ClipRecipe IdlePatting() {
  BodyPose a = Stand();
  a.chest.y = 18;
  a.head = {6, 10, 0};
  a.arm[RIGHT] = L::Reach({0.46f, 1.52f, 0.32f}, Frame::Character, ElbowDown(RIGHT), {20, 0, 0});
  BodyPose down = a;
  down.arm[RIGHT] = L::Reach({0.46f, 1.43f, 0.34f}, Frame::Character, ElbowDown(RIGHT), {30, 0, 0});
  return Clip("Idle_Patting", 2.0f, true,
              {{0, a}, {0.3f, down}, {0.6f, a}, {0.9f, down}, {1.2f, a}, {1.5f, down}, {2.0f, a}},
              "Patting someone's shoulder: turned right, right hand patting down at shoulder height.");
}

// The negative x in chest space takes the right hand across to the left shoulder and keeps it
// there while the chest tilts. The rub itself is a move of about 4 cm across and 4 cm up. Negative
// z leans the head to the right, away from that shoulder.
ClipRecipe IdleShoulderRubbing() {
  BodyPose a = Stand();
  a.head = {6, 8, -16};
  a.chest.z = -4;
  a.arm[RIGHT] = L::Reach({-0.15f, 0.13f, 0.07f}, Frame::Chest, ElbowDown(RIGHT));
  BodyPose b = a;
  b.arm[RIGHT] = L::Reach({-0.19f, 0.17f, 0.04f}, Frame::Chest, ElbowDown(RIGHT));
  b.head = {10, 4, -22};
  return Clip("Idle_ShoulderRubbing", 3.0f, true, {{0, a}, {0.75f, b}, {1.5f, a}, {2.25f, b}, {3.0f, a}},
              "Rubbing a sore left shoulder with the right hand, head tilted away.");
}

// The idle stance and the slash both start and end in this pose, so going from one to the other
// needs no big move. The head turns 10 degrees left against the chest's 12 to the right, which
// keeps the eyes on the opponent.
BodyPose SwordReady() {
  BodyPose p = Stance(Stand(), 0.06f);
  p.chest = {6, 12, 0};
  p.head = {2, -10, 0};
  p.arm[RIGHT] = L::Reach({0.27f, 0.3f, 0.12f}, Frame::Chest, {1, -0.4f, -0.4f}, {-40, 0, 0});
  p.arm[LEFT] = L::Reach({-0.1f, 0.12f, 0.3f}, Frame::Chest, ElbowOut(LEFT));
  return p;
}

// Inhale raises the hips 4 mm and the next line lowers them 15 mm, so the body sinks 11 mm while
// the chest opens. Both hands are in chest space and move with it.
ClipRecipe IdleSwordSlash() {
  BodyPose a = SwordReady();
  BodyPose b = Inhale(a);
  b.hipsOffset.y -= 0.015f;
  return Clip("Idle_SwordSlash", 2.5f, true, {{0, a}, {1.25f, b}, {2.5f, a}},
              "Fighting stance with a weapon raised beside the head, left hand on guard.");
}

// Standing behind the scanner (its top 1.0 m up, its near edge 0.22 m ahead of the feet),
// both hands on its closed lid.
BodyPose OverTheCopier() {
  // Spine, chest and head bend 40 degrees in all, so the face looks down at the lid. The hand
  // targets are in character space and stay on the lid if a copy of this pose changes the trunk.
  // The hips move back 3 cm to balance the lean.
  BodyPose p = Stand();
  p.spine.x = 14;
  p.chest.x = 10;
  p.head.x = 16;
  p.hipsOffset.z = -0.03f;
  p.arm[LEFT] = L::Reach({-0.26f, 1.24f, 0.4f}, Frame::Character, ElbowOut(LEFT), {-10, 0, 0});
  p.arm[RIGHT] = L::Reach({0.26f, 1.24f, 0.4f}, Frame::Character, ElbowOut(RIGHT), {-10, 0, 0});
  return p;
}

// Just the right hand lifts, by 6 cm, at 1.2 and 1.8 s. The long stretches before and after the
// two taps make the drumming read as a short burst.
ClipRecipe IdleBossScanner() {
  BodyPose a = OverTheCopier();
  BodyPose tap = a;
  tap.arm[RIGHT] = L::Reach({0.26f, 1.3f, 0.4f}, Frame::Character, ElbowOut(RIGHT), {-10, 0, 0});
  tap.head = {18, 10, 0};
  return Clip("Idle_BossScanner", 3.0f, true, {{0, a}, {1.2f, tap}, {1.5f, a}, {1.8f, tap}, {3.0f, a}},
              "Leaning over the scanner, both hands on its lid, drumming impatiently.");
}

// ---- enemy actions -----------------------------------------------------------------

ClipRecipe Walk() {
  // One second covers two steps: the right foot strikes at 0 and the left at 0.5 s.
  return Clip("Walk", 1.0f, true, Cycle(1.0f, WalkContact(), WalkPassing()), "Walking, arms swinging.");
}

// The weapon arm is set on the finished cycle so that mirroring cannot pass it to the left hand,
// which goes on swinging. The lean is added to chest.x and leaves the walk's twist about y in
// place.
ClipRecipe SwordWalk() {
  auto keys = Cycle(1.0f, WalkContact(), WalkPassing());
  for (KeyPose& k : keys) {
    k.pose.arm[RIGHT] = L::Reach({0.27f, 0.3f, 0.12f}, Frame::Chest, {1, -0.4f, -0.4f}, {-40, 0, 0});
    k.pose.chest.x += 5;
  }
  return Clip("SwordWalk", 1.0f, true, std::move(keys), "Walking with a weapon held up beside the head.");
}

// The keys span the same 0.66 s as the clip, so a step takes 0.33 s. A new length has to be given
// in both places.
ClipRecipe Run() {
  return Clip("Run", 0.66f, true, Cycle(0.66f, RunStride(), RunFlight()), "Running, forearms pumping.");
}

// The fist reaches its target at 1.0 s: the moment the punch lands.
ClipRecipe PunchRight() {
  // The trunk winds up 38 degrees to the right (spine 10, chest 28) and unwinds to 34 to the left
  // at impact. The head turns against it both times to stay on the target.
  BodyPose guard = Guard();
  BodyPose windup = guard;
  windup.chest = {4, 28, 0};
  windup.spine.y = 10;
  windup.head = {4, -24, 0};
  windup.hipsOffset.y -= 0.03f;
  windup.arm[RIGHT] = L::Reach({0.23f, 0.1f, -0.04f}, Frame::Chest, {1, -0.5f, -0.5f});
  BodyPose impact = guard;
  impact.chest = {6, -24, 0};
  impact.spine = {10, -10, 0};
  impact.head = {-2, 26, 0};
  impact.hipsOffset.z = 0.06f;
  // The fist leaves chest space for character space here, so it lands straight ahead however far
  // the trunk has turned. The later hold pose draws it back 14 cm, from 0.8 to 0.66 m.
  impact.arm[RIGHT] = L::Reach({0.04f, 1.46f, 0.8f}, Frame::Character, {1, -0.6f, 0});
  impact.leg[RIGHT] = L::Fk({22, 10, 6}, {8, 0, 0}, {10, 0, 0});
  BodyPose hold = impact;
  hold.arm[RIGHT] = L::Reach({0.06f, 1.45f, 0.66f}, Frame::Character, {1, -0.6f, 0});
  return Clip("Punch_Right", 1.6f, false, {{0, guard}, {0.6f, windup}, {1.0f, impact}, {1.2f, hold}, {1.6f, guard}},
              "Right punch: guard, wind-up, the fist lands straight ahead at 1.0 s, back to guard.");
}

ClipRecipe PunchLeft() {
  // Reuses the right punch key by key, so both punches land at 1.0 s and a timing change there
  // applies to this one too. Name and description are plain text and have to be replaced by hand.
  ClipRecipe c = PunchRight();
  c.name = "Punch_Left";
  c.description = "Left punch: guard, wind-up, the fist lands straight ahead at 1.0 s, back to guard.";
  for (KeyPose& k : c.keys) k.pose = Mirror(k.pose);
  return c;
}

// The chest turns from 30 degrees right in the cock to 26 left at the release, 0.3 s later, and
// the arm follows. The left arm points forward first and then swings back as a counterweight. The
// follow-through copies the release and carries the hand down across the body to x = -0.12.
ClipRecipe Throw() {
  BodyPose hold = Stand();
  hold.arm[RIGHT] = L::Reach({0.16f, 1.2f, 0.25f}, Frame::Character, ElbowBack(RIGHT));
  BodyPose cock = Stance(Stand());
  cock.chest = {-10, 30, 0};
  cock.head = {0, -24, 0};
  cock.arm[RIGHT] = L::Reach({0.26f, 0.38f, -0.2f}, Frame::Chest, {1, -0.3f, -0.4f});
  cock.arm[LEFT] = L::Reach({-0.25f, 1.45f, 0.5f}, Frame::Character, ElbowDown(LEFT));
  BodyPose release = Stance(Stand());
  release.chest = {16, -26, 0};
  release.spine.x = 10;
  release.head = {-6, 22, 0};
  release.arm[RIGHT] = L::Reach({0.12f, 1.8f, 0.55f}, Frame::Character, {1, -0.5f, 0});
  release.arm[LEFT] = L::Fk({30, 0, -20}, {-20, 0, 0});
  BodyPose follow = release;
  follow.spine.x = 22;
  follow.arm[RIGHT] = L::Reach({-0.12f, 1.0f, 0.42f}, Frame::Character, ElbowOut(RIGHT));
  return Clip("Throw", 1.4f, false, {{0, hold}, {0.5f, cock}, {0.8f, release}, {1.05f, follow}, {1.4f, Stand()}},
              "Overarm throw: the right arm cocks back over the shoulder and whips forward.");
}

// Both hands keep a fixed spacing around the ball, 18 cm until the release and 22 cm after it.
// Behind the head they are given in head space, so they go back with the trunk's 20 degree lean;
// from the release on they follow points in front of the character.
ClipRecipe RicoshetThrow() {
  BodyPose hold = Stand();
  hold.arm[LEFT] = L::Reach({-0.09f, 1.25f, 0.3f}, Frame::Character, ElbowBack(LEFT));
  hold.arm[RIGHT] = L::Reach({0.09f, 1.25f, 0.3f}, Frame::Character, ElbowBack(RIGHT));
  BodyPose back = Stance(Stand());
  back.spine.x = -12;
  back.chest.x = -8;
  back.arm[LEFT] = L::Reach({-0.09f, 0.22f, -0.14f}, Frame::Head, ElbowOut(LEFT));
  back.arm[RIGHT] = L::Reach({0.09f, 0.22f, -0.14f}, Frame::Head, ElbowOut(RIGHT));
  BodyPose release = Stance(Stand());
  release.spine.x = 14;
  release.chest.x = 8;
  release.arm[LEFT] = L::Reach({-0.09f, 1.85f, 0.42f}, Frame::Character, ElbowOut(LEFT));
  release.arm[RIGHT] = L::Reach({0.09f, 1.85f, 0.42f}, Frame::Character, ElbowOut(RIGHT));
  BodyPose follow = release;
  follow.spine.x = 24;
  follow.arm[LEFT] = L::Reach({-0.11f, 1.1f, 0.48f}, Frame::Character, ElbowOut(LEFT));
  follow.arm[RIGHT] = L::Reach({0.11f, 1.1f, 0.48f}, Frame::Character, ElbowOut(RIGHT));
  return Clip("RicoshetThrow", 1.5f, false,
              {{0, hold}, {0.6f, back}, {0.85f, release}, {1.15f, follow}, {1.5f, Stand()}},
              "Two-handed overhead throw of a ball: from behind the head, released high in front.");
}

// The backward bends add up along the trunk: 15, 12 and 26 degrees tip the head back 53. Sideways
// tilts and unequal arms keep the recoil from looking symmetrical.
BodyPose KnockedBack() {
  BodyPose p = Stand();
  p.hipsOffset.z = -0.08f;
  p.spine = {-15, 0, 6};
  p.chest = {-12, 8, 10};
  p.head = {-26, 10, 8};
  p.arm[LEFT] = L::Fk({20, 0, -55}, {-30, 0, 0});
  p.arm[RIGHT] = L::Fk({10, 0, 40}, {-40, 0, 0});
  p.leg[RIGHT] = L::Fk({12, 0, 0}, {10, 0, 0});
  return p;
}

// The recovery scales down just the backward bend, for example spine.x from -15 to -4.5. The
// sideways tilts and the flung arms keep their values, so the arms come down later than the trunk
// straightens.
ClipRecipe HitDouble() {
  BodyPose recover = KnockedBack();
  recover.spine.x *= 0.3f;
  recover.chest.x *= 0.3f;
  recover.head.x = -6;
  recover.hipsOffset.z = -0.03f;
  return Clip("HitDouble", 0.8f, false, {{0, Stand()}, {0.15f, KnockedBack()}, {0.45f, recover}, {0.8f, Stand()}},
              "Struck: snaps back, head thrown up, arms flung out, then recovers.");
}

// The player's knocked-out double, thrown backwards: the arms fly up and out in front as it
// loses its footing; it holds that until its ragdoll goes limp half a second in. The head and
// trunk keep the standing pose: the body then topples onto its back, and the camera riding on
// the head ends up facing the attacker over the double's chest.
ClipRecipe Fall() {
  // Negative x raises the arms forward, from about 30 to about 50 degrees, while z spreads them.
  // The two sides differ by a few degrees so that they do not move as one. The clip does not
  // return to standing: its last key is the pose to hold.
  BodyPose flung = Stand();
  flung.arm[LEFT] = L::Fk({-35, 0, -28}, {-25, 0, 0});
  flung.arm[RIGHT] = L::Fk({-30, 0, 30}, {-28, 0, 0});
  BodyPose held = Stand();
  held.arm[LEFT] = L::Fk({-50, 0, -34}, {-35, 0, 0});
  held.arm[RIGHT] = L::Fk({-46, 0, 36}, {-38, 0, 0});
  return Clip("Fall", 0.6f, false, {{0, Stand()}, {0.2f, flung}, {0.6f, held}},
              "Thrown back: the arms fly up and out in front as the feet go.");
}

// The belly is given in hips space, so the hands stay on it while the hips drop 12 cm. The left
// leg's angles, -26, 46 and -18, add up to 2, which keeps the sole nearly flat on the ground. The
// doubled key holds the pose for 0.4 s.
ClipRecipe HitTriple() {
  BodyPose doubled = Stand();
  doubled.hipsOffset = {0, -0.12f, -0.04f};
  doubled.spine.x = 26;
  doubled.chest.x = 20;
  doubled.head.x = 14;
  doubled.leg[LEFT] = L::Fk({-26, 0, 0}, {46, 0, 0}, {-18, 0, 0});
  doubled.leg[RIGHT] = L::Fk({-22, 0, 0}, {42, 0, 0}, {-18, 0, 0});
  doubled.arm[LEFT] = L::Reach({-0.08f, 0.12f, 0.2f}, Frame::Hips, ElbowOut(LEFT));
  doubled.arm[RIGHT] = L::Reach({0.08f, 0.12f, 0.2f}, Frame::Hips, ElbowOut(RIGHT));
  return Clip("HitTriple", 1.0f, false, {{0, Stand()}, {0.2f, doubled}, {0.6f, doubled}, {1.0f, Stand()}},
              "Hard hit: doubles over clutching the belly, knees buckling, then straightens.");
}

// The trunk turns from 30 degrees right when raised to 46 left in the cut, within 0.3 s. The
// repeated cut key freezes the end of the blow for 0.15 s before the return to the ready pose.
ClipRecipe SwordSlash() {
  BodyPose ready = SwordReady();
  BodyPose raised = ready;
  raised.chest = {-6, 30, 0};
  raised.head = {0, -20, 0};
  raised.arm[RIGHT] = L::Reach({0.22f, 0.34f, -0.12f}, Frame::Head, {1, 0.2f, -0.5f}, {-60, 0, 0});
  BodyPose cut = ready;
  cut.chest = {18, -34, 0};
  cut.spine = {12, -12, 0};
  cut.head = {10, 24, 0};
  cut.hipsOffset.y -= 0.04f;
  // The blow ends in character space, left of the centre line and below the chest, so its end
  // point does not depend on the chest's turn of 34 degrees.
  cut.arm[RIGHT] = L::Reach({-0.32f, 0.92f, 0.5f}, Frame::Character, {1, 0.4f, -0.2f}, {20, 0, 0});
  cut.arm[LEFT] = L::Fk({25, 0, -30}, {-30, 0, 0});
  return Clip("SwordSlash", 1.4f, false, {{0, ready}, {0.7f, raised}, {1.0f, cut}, {1.15f, cut}, {1.4f, ready}},
              "Weapon slash from high over the right shoulder down across the body, landing at 1.0 s.");
}

// ---- boss --------------------------------------------------------------------------

// A hit reaction: a quick knock to `knocked`, then back to standing.
ClipRecipe HitReaction(const char* name, const BodyPose& knocked, const char* description, float length = 0.7f) {
  // The halfway pose keeps 35% of the trunk's bend and hips offset but the full arm and leg
  // angles, so the limbs settle last. With the default length the keys fall at 0, 0.119, 0.35 and
  // 0.7 s. The five Hit clips share these times, so their phases line up when the boss controller
  // blends them.
  BodyPose half = knocked;
  half.spine *= 0.35f;
  half.chest *= 0.35f;
  half.head *= 0.35f;
  half.hipsOffset *= 0.35f;
  return Clip(name, length, false,
              {{0, Stand()}, {length * 0.17f, knocked}, {length * 0.5f, half}, {length, Stand()}}, description);
}

BodyPose KnockedRight() {  // pushed towards its own right (+x)
  // Negative z tilts to the right, 50 degrees in all at the head. The left arm is flung furthest
  // out, on the side the blow comes from. The mirror image of this pose serves as the hit to the
  // left.
  BodyPose p = Stand();
  p.hipsOffset.x = 0.05f;
  p.spine.z = -8;
  p.chest.z = -16;
  p.head = {-4, 22, -26};
  p.arm[LEFT] = L::Fk({0, 0, -45}, {-40, 0, 0});
  p.arm[RIGHT] = L::Fk({10, 0, 25}, {-20, 0, 0});
  p.leg[RIGHT] = L::Fk({0, 0, 8}, {6, 0, 0});
  return p;
}

// Most of the bend is in the head: 38 of the 62 degrees backward. Both arms swing 40 degrees
// forward and 30 outward, thrown up by the blow.
BodyPose KnockedUp() {
  BodyPose p = Stand();
  p.hipsOffset.z = -0.03f;
  p.spine.x = -8;
  p.chest.x = -16;
  p.head.x = -38;
  p.arm[LEFT] = L::Fk({-40, 0, -30}, {-40, 0, 0});
  p.arm[RIGHT] = L::Fk({-40, 0, 30}, {-40, 0, 0});
  return p;
}

// The knees bend enough to go with hips lowered by 8 cm, and the foot angle makes up for the rest:
// -16, 30 and -12 leave the sole tilted by 2 degrees.
BodyPose KnockedDown() {
  BodyPose p = Stand();
  p.hipsOffset = {0, -0.08f, -0.02f};
  p.spine.x = 22;
  p.chest.x = 12;
  p.head.x = 32;
  p.leg[LEFT] = L::Fk({-16, 0, 0}, {30, 0, 0}, {-12, 0, 0});
  p.leg[RIGHT] = L::Fk({-16, 0, 0}, {30, 0, 0}, {-12, 0, 0});
  p.arm[LEFT] = L::Fk({-30, 0, -15}, {-30, 0, 0});
  p.arm[RIGHT] = L::Fk({-30, 0, 15}, {-30, 0, 0});
  return p;
}

// The mildest of the knocks, 36 degrees back at the head and without a turn to either side. It is
// the centre of the boss controller's blend, from which the four directional hits depart.
BodyPose KnockedFront() {
  BodyPose p = Stand();
  p.hipsOffset.z = -0.06f;
  p.spine.x = -10;
  p.chest.x = -10;
  p.head.x = -16;
  p.arm[LEFT] = L::Fk({-15, 0, -25}, {-25, 0, 0});
  p.arm[RIGHT] = L::Fk({-15, 0, 25}, {-25, 0, 0});
  return p;
}

// The right leg swings back to catch the body as the hips go 16 cm backwards. In the wobble the
// arms trade places, the left sinking from 150 to 100 degrees while the right rises from 130 to
// 160, and the chest turns the other way. Returning to the first pose gives a second swing of the
// arms.
ClipRecipe HitWeapon() {
  BodyPose reel = Stand();
  reel.hipsOffset = {0, -0.03f, -0.16f};
  reel.spine.x = -20;
  reel.chest = {-14, -10, 8};
  reel.head = {-26, -12, 10};
  reel.arm[LEFT] = L::Fk({-150, 0, -30}, {-30, 0, 0});
  reel.arm[RIGHT] = L::Fk({-130, 0, 40}, {-40, 0, 0});
  reel.leg[RIGHT] = L::Fk({26, 0, 4}, {12, 0, 0}, {10, 0, 0});
  reel.leg[LEFT] = L::Fk({-10, 0, -4}, {8, 0, 0});
  BodyPose wobble = reel;
  wobble.arm[LEFT] = L::Fk({-100, 0, -50}, {-50, 0, 0});
  wobble.arm[RIGHT] = L::Fk({-160, 0, 20}, {-20, 0, 0});
  wobble.chest.y = 10;
  return Clip("HitWeapon", 1.0f, false, {{0, Stand()}, {0.18f, reel}, {0.45f, wobble}, {0.7f, reel}, {1.0f, Stand()}},
              "Hit by a thrown weapon: reels a step back with both arms flailing up.");
}

// Bent over the scanner with the face pressed on its glass (the head about 0.55 m ahead of
// the feet, just over the glass), hands flat on the glass beside the head.
BodyPose FaceOnTheGlass() {
  // The bends of spine, chest and head add up to 116 degrees, which brings the face down past
  // level. Hips and knees give way to reach the glass, with leg angles that add up to 0 so that
  // the feet stay flat. The scanner clips share this pose as their joining point.
  BodyPose p = Stand();
  p.hipsOffset = {0, -0.13f, 0.02f};
  p.spine.x = 58;
  p.chest.x = 34;
  p.head.x = 24;
  p.arm[LEFT] = L::Reach({-0.36f, 1.02f, 0.42f}, Frame::Character, ElbowOut(LEFT), {-30, 0, 0});
  p.arm[RIGHT] = L::Reach({0.36f, 1.02f, 0.42f}, Frame::Character, ElbowOut(RIGHT), {-30, 0, 0});
  p.leg[LEFT] = L::Fk({-30, 0, -4}, {44, 0, 0}, {-14, 0, 0});
  p.leg[RIGHT] = L::Fk({-30, 0, 4}, {44, 0, 0}, {-14, 0, 0});
  return p;
}

// The first pose is keyed twice to hold it for half a second before the bend. The last key is the
// same pose that starts Xerox_Idle, the state the controller enters next.
ClipRecipe XeroxBegin() {
  return Clip("Xerox_Begin", 1.2f, false, {{0, OverTheCopier()}, {0.5f, OverTheCopier()}, {1.2f, FaceOnTheGlass()}},
              "Bends down over the scanner and presses the face to its glass.");
}

// The hips sway 2 cm to one side while the head turns 8 degrees, and the hand on that side draws
// back 8 cm. The resting pose between the two sides has no key of its own; the blend passes near
// it at 1.0 s.
ClipRecipe XeroxIdle() {
  BodyPose a = FaceOnTheGlass();
  BodyPose b = a;
  b.head.y = 8;
  b.hipsOffset.x = 0.02f;
  b.arm[RIGHT] = L::Reach({0.36f, 1.04f, 0.34f}, Frame::Character, ElbowOut(RIGHT), {-20, 0, 0});
  BodyPose c = a;
  c.head.y = -8;
  c.hipsOffset.x = -0.02f;
  c.arm[LEFT] = L::Reach({-0.36f, 1.04f, 0.34f}, Frame::Character, ElbowOut(LEFT), {-20, 0, 0});
  return Clip("Xerox_Idle", 2.0f, true, {{0, a}, {0.5f, b}, {1.5f, c}, {2.0f, a}},
              "Face on the scanner's glass, squirming under the lid.");
}

ClipRecipe XeroxHit3() {
  // The lid pins the head: the torso barely moves, arms and legs fly.
  BodyPose jolt = FaceOnTheGlass();
  // The changes to the trunk are small on purpose: the hips rise 4 cm and the spine loses 3 of its
  // 58 degrees, so the face stays by the glass. The arms switch from IK to plain angles, which
  // frees the hands from their places.
  jolt.hipsOffset.y += 0.04f;
  jolt.spine.x -= 3;
  jolt.arm[LEFT] = L::Fk({-70, 0, -70}, {-20, 0, 0});
  jolt.arm[RIGHT] = L::Fk({-70, 0, 70}, {-20, 0, 0});
  jolt.leg[LEFT] = L::Fk({10, 0, -10}, {60, 0, 0});
  BodyPose kick = jolt;
  // Taken from a fresh pose because jolt has already moved this leg. The left leg returns as the
  // right one kicks, so the two kicks follow each other.
  kick.leg[LEFT] = FaceOnTheGlass().leg[LEFT];
  kick.leg[RIGHT] = L::Fk({14, 0, 10}, {66, 0, 0});
  kick.arm[LEFT] = L::Fk({-40, 0, -40}, {-40, 0, 0});
  return Clip("Xerox_Hit3", 0.7f, false,
              {{0, FaceOnTheGlass()}, {0.08f, jolt}, {0.3f, kick}, {0.7f, FaceOnTheGlass()}},
              "The lid slams on the head: arms fly out and the legs kick, the face stays on the glass.");
}

// Positive z tilts to the left, 50 degrees in all at the head, and the hips go 12 cm left and 10
// cm back. The arms change to plain angles to let go of the lid. The knocked pose is held from
// 0.15 to 0.55 s.
ClipRecipe XeroxHitWeapon() {
  BodyPose off = OverTheCopier();
  off.hipsOffset = {-0.12f, 0, -0.1f};
  off.spine = {10, 0, 20};
  off.chest = {-6, 0, 16};
  off.head = {-20, -24, 14};
  off.arm[LEFT] = L::Fk({-20, 0, -75}, {-20, 0, 0});
  off.arm[RIGHT] = L::Fk({-60, 0, 50}, {-40, 0, 0});
  off.leg[LEFT] = L::Fk({0, 0, -14}, {10, 0, 0});
  return Clip("Xerox_Hit_Weapon", 1.0f, false,
              {{0, OverTheCopier()}, {0.15f, off}, {0.55f, off}, {1.0f, OverTheCopier()}},
              "Hit by a thrown weapon at the scanner: knocked sideways off it, arms thrown out.");
}

// Standing beside the press's rollers with the right hand caught in them: the arm stretched
// out sideways at shoulder height, the body leaning away, eyes on the hand.
BodyPose HandInTheRollers(float crouch = 0.0f, float lean = 8.0f) {
  // The trapped hand has a fixed target in character space, so leaning and crouching pull on the
  // arm and do not move the hand's goal. A lean of 8 tilts the spine 8 degrees and the chest 4 to
  // the left, away from the rollers, and the head 4 back towards them.
  BodyPose p = Stance(Stand(), 0.02f + crouch);
  p.spine.z = lean;
  p.chest.z = lean * 0.5f;
  p.head = {6, 32, -lean * 0.5f};
  p.arm[RIGHT] = L::Reach({0.64f, 1.05f, 0.02f}, Frame::Character, ElbowDown(RIGHT), {0, 0, -10});
  p.arm[LEFT] = L::Reach({0.32f, 1.08f, 0.12f}, Frame::Character, ElbowDown(LEFT), {0, 0, 20});  // tugging at the trapped arm
  return p;
}

// The second pose leans 12 degrees instead of 8 and sinks 2 cm more, so the body tugs at the arm
// once per loop. Its free arm changes from a grip on the trapped one to plain angles for the wave.
ClipRecipe PressIdleHand() {
  BodyPose a = HandInTheRollers();
  BodyPose b = HandInTheRollers(0.02f, 12.0f);
  b.head = {0, 40, -4};
  b.arm[LEFT] = L::Fk({-30, 0, -60}, {-50, 0, 0});  // waving for help
  return Clip("Press_IdleHand", 1.6f, true, {{0, a}, {0.8f, b}, {1.6f, a}},
              "Right hand caught in the press's rollers: leaning away, tugging at the arm, waving for help.");
}

// The free hand is placed in head space and meets the mouth wherever the lean of 14 degrees takes
// the head. The clip starts and ends in the first pose of Press_IdleHand, to which the controller
// returns.
ClipRecipe Press1() {
  BodyPose flinch = HandInTheRollers(0.03f, 14.0f);
  flinch.head = {18, 36, -10};
  flinch.arm[LEFT] = L::Reach({-0.06f, 0.06f, 0.12f}, Frame::Head, ElbowDown(LEFT));
  return Clip("Press1", 0.5f, false, {{0, HandInTheRollers()}, {0.12f, flinch}, {0.5f, HandInTheRollers()}},
              "The rollers pull the arm in: a flinch, the free hand to the mouth.");
}

// The hips sink 16 cm here, 14 from the argument and 2 from the pose itself, so the legs are set
// again with deeper knees. Their angles add up to 0 on both sides, which keeps the soles about
// level. The crouch is held for 0.3 s.
ClipRecipe Press2() {
  BodyPose crouch = HandInTheRollers(0.14f, 18.0f);
  crouch.leg[LEFT] = L::Fk({-30, -8, -10}, {48, 0, 0}, {-18, 0, 0});
  crouch.leg[RIGHT] = L::Fk({-20, 6, 6}, {38, 0, 0}, {-18, 0, 0});
  crouch.head = {30, 30, -8};
  crouch.arm[LEFT] = L::Reach({-0.13f, 0.13f, 0.04f}, Frame::Head, ElbowOut(LEFT));
  return Clip("Press2", 0.7f, false, {{0, HandInTheRollers()}, {0.15f, crouch}, {0.45f, crouch}, {0.7f, HandInTheRollers()}},
              "Pulled in up to the shoulder: crouches, free hand clutching the head.");
}

// The deepest of the three, with hips 32 cm down and knees bent by about 90 degrees. The head tips
// back against the lean, and the free arm drops from 160 to 120 degrees and rises again, which
// makes two swings within the clip.
ClipRecipe Press3() {
  BodyPose buckle = HandInTheRollers(0.3f, 24.0f);
  buckle.leg[LEFT] = L::Fk({-60, -8, -12}, {92, 0, 0}, {-30, 0, 0});
  buckle.leg[RIGHT] = L::Fk({-48, 6, 8}, {84, 0, 0}, {-30, 0, 0});
  buckle.head = {-34, 20, -10};
  buckle.arm[LEFT] = L::Fk({-160, 0, -25}, {-20, 0, 0});
  BodyPose flail = buckle;
  flail.arm[LEFT] = L::Fk({-120, 0, -60}, {-40, 0, 0});
  flail.head = {-28, 6, 10};
  return Clip("Press3", 0.9f, false,
              {{0, HandInTheRollers()}, {0.15f, buckle}, {0.4f, flail}, {0.65f, buckle}, {0.9f, HandInTheRollers()}},
              "Nearly swallowed: knees buckle, head thrown back screaming, free arm flailing up.");
}

// ---- meta player ---------------------------------------------------------------------

LimbPose BagHand(Side s) { return L::Reach({X(s, 0.14f), -0.2f, 0.4f}, Frame::Chest, ElbowOut(s), {0, 0, X(s, -60)}); }

// The hands are held in chest space, so the bag rises and falls with the breath. The bowed head
// keeps looking into it: the breath takes just 1.5 of its 16 degrees.
ClipRecipe OpenBagIdle() {
  BodyPose a = Stand();
  a.arm[LEFT] = BagHand(LEFT);
  a.arm[RIGHT] = BagHand(RIGHT);
  a.head.x = 16;
  a.chest.x = 4;
  return Clip("Open_Bag_Idle", 2.0f, true, Breathing(2.0f, a), "Standing holding an open money bag in both hands, looking into it.");
}

// Running tilts the head back 6 degrees; adding 10 to each key turns that into a look 4 degrees
// down towards the bag. The hands are in chest space and keep the bag in front of the leaning
// trunk.
ClipRecipe RunIdleBagBoss() {
  auto keys = CarryCycle(0.66f, RunStride(), RunFlight(), BagHand(LEFT), BagHand(RIGHT));
  for (KeyPose& k : keys) k.pose.head.x += 10;
  return Clip("Run_Idle_Bag_Boss", 0.66f, true, std::move(keys), "Running holding an open money bag out in front.");
}

// ---- office workers ------------------------------------------------------------------

std::vector<AnimationEvent> Chooses(float at) { return {Event(at, "ChooseAnimation")}; }

ClipRecipe TyperIdle() {
  // Thirteen keys at 0.25 s steps cover 0 to 3 s. Even keys lift the left hand and odd ones the
  // right, by 3.5 cm.
  std::vector<KeyPose> keys;
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) * 0.25f;
    const bool left = i % 2 == 0;
    keys.push_back({t, i == 12 ? AtKeyboard() : AtKeyboard(left ? 0.035f : 0.0f, left ? 0.0f : 0.035f)});
  }
  // Key 0 is even and would start with the left hand up. Both hands down at the start match the
  // last key, so the loop closes.
  keys.front().pose = AtKeyboard();
  return Clip("Typer_Idle", 3.0f, true, std::move(keys), "Sitting at the desk typing, hands tapping in turn.", Chooses(3.0f));
}

// The fists fall from 1.02 to 0.76 m in 0.15 s and take 0.35 s to rise again, which makes the
// blows look hard. They land at 0.55, 1.05 and 1.55 s, and the long way back to rest leaves a
// pause before the next round.
ClipRecipe TyperIdlePunch() {
  BodyPose rest = AtKeyboard();
  BodyPose up = AtKeyboard(0, 0, 14);
  up.head = {18, 0, 0};
  up.chest.x = 8;
  up.arm[LEFT] = L::Reach({-0.13f, 1.02f, 0.33f}, Frame::Character, ElbowOut(LEFT), {-20, 0, 0});
  up.arm[RIGHT] = L::Reach({0.13f, 1.02f, 0.33f}, Frame::Character, ElbowOut(RIGHT), {-20, 0, 0});
  BodyPose slam = AtKeyboard(-0.02f, -0.02f, 16);
  slam.head = {24, 0, 0};
  return Clip("Typer_Idle_Punch", 2.4f, true,
              {{0, rest}, {0.4f, up}, {0.55f, slam}, {0.9f, up}, {1.05f, slam}, {1.4f, up}, {1.55f, slam}, {2.4f, rest}},
              "Sitting at the desk, furious: both fists hammer the keyboard three times.", Chooses(2.4f));
}

// The paper event is at 0.6 s, the time of the key in which the right hand reaches the stack;
// moving one means moving the other. Reading poses start from Seated, as both hands leave the
// desk. The repeated typing key gives 0.4 s at the keyboard before the next choice.
ClipRecipe TyperRead() {
  BodyPose typing = AtKeyboard();
  BodyPose reach = AtKeyboard();
  reach.chest.y = 18;
  reach.head = {10, 28, 0};
  reach.arm[RIGHT] = L::Reach({0.48f, 0.8f, 0.3f}, Frame::Character, ElbowOut(RIGHT));
  BodyPose read = Seated();
  read.spine.x = -4;
  read.head = {14, 0, 0};
  read.arm[LEFT] = L::Reach({-0.1f, 1.24f, 0.32f}, Frame::Character, ElbowDown(LEFT), {-30, 0, -60});
  read.arm[RIGHT] = L::Reach({0.1f, 1.24f, 0.32f}, Frame::Character, ElbowDown(RIGHT), {-30, 0, 60});
  BodyPose readOn = read;
  readOn.head = {18, -6, 0};
  return Clip("Typer_Read", 4.0f, true,
              {{0, typing}, {0.6f, reach}, {1.2f, read}, {2.2f, readOn}, {3.2f, read}, {3.6f, typing}, {4.0f, typing}},
              "Takes a sheet off the stack on the right and reads it held up in both hands.",
              {Event(0.6f, "RemovePaperFromStack"), Event(4.0f, "ChooseAnimation")});
}

// The arms and legs use plain angles, so they turn with the hips. Hands aimed at points in
// character space would stay behind while the body spins.
ClipRecipe Roll360() {
  BodyPose spin = Seated();
  spin.head.x = -16;
  spin.spine.x = -8;
  spin.arm[LEFT] = L::Fk({0, 0, -75}, {-20, 0, 0});
  spin.arm[RIGHT] = L::Fk({0, 0, 75}, {-20, 0, 0});
  spin.leg[LEFT] = L::Fk({-105, -10, 0}, {60, 0, 0});
  spin.leg[RIGHT] = L::Fk({-105, 10, 0}, {60, 0, 0});
  std::vector<KeyPose> keys{{0, AtKeyboard()}, {0.45f, spin}};
  for (int q = 1; q <= 4; ++q) {
    BodyPose p = spin;
    // The turn is keyed in quarters because a rotation of 360 degrees is the same orientation as
    // none: with one key for the whole turn the body would not spin. The quarters fall at 0.9,
    // 1.35, 1.8 and 2.25 s, and the last one faces the desk again.
    p.hips.y = 90.0f * static_cast<float>(q);
    keys.push_back({0.45f + 0.45f * static_cast<float>(q), p});
  }
  keys.push_back({3.0f, AtKeyboard()});
  return Clip("Roll_360", 3.0f, true, std::move(keys), "Spins a full turn on the office chair, arms out, head back.",
              Chooses(3.0f));
}

// Keys come every 0.125 s, twice as fast as in Typer_Idle, with hands lifted in turn by 3 cm. The
// head changes sides after four keys, that is every half second. It tilts back 10 degrees against
// the 38 of spine and chest, so the face stays towards the screen.
ClipRecipe ProgrammerIdle() {
  std::vector<KeyPose> keys;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) * 0.125f;
    const bool left = i % 2 == 0;
    const bool still = i == 0 || i == 20;  // the loop starts and ends with both hands down
    BodyPose p = AtKeyboard(!still && left ? 0.03f : 0.0f, !still && !left ? 0.03f : 0.0f, 24);
    p.head = {-10, (i % 8 < 4) ? -6.0f : 6.0f, 0};  // chin out towards the screen
    p.chest.x = 14;
    keys.push_back({t, p});
  }
  return Clip("Programmer_Idle", 2.5f, true, std::move(keys),
              "Hunched over the keyboard, typing fast, eyes darting over the screen.", Chooses(2.5f));
}

// One pose serves both for taking the bottle and for putting it back, at 0.7 and 2.6 s. While
// drinking, the right hand is in head space and goes back with the head, which tips 36 degrees on
// top of the spine's 10.
ClipRecipe DrinkWaterSeated() {
  BodyPose typing = AtKeyboard(0, 0, 16);
  typing.chest.x = 10;
  BodyPose grab = typing;
  grab.chest.y = 12;
  grab.arm[RIGHT] = L::Reach({0.36f, 0.86f, 0.34f}, Frame::Character, ElbowOut(RIGHT), {0, 0, 80});
  BodyPose sip = Seated();
  sip.head.x = -4;
  // Seated puts the hands on the thighs; copying the typing arm leaves the left hand on the
  // keyboard while the right one drinks.
  sip.arm[LEFT] = typing.arm[LEFT];
  sip.arm[RIGHT] = L::Reach({0.04f, 0.02f, 0.16f}, Frame::Head, ElbowDown(RIGHT), {-30, 0, 80});
  BodyPose gulp = sip;
  gulp.spine.x = -10;
  gulp.head.x = -36;
  gulp.arm[RIGHT] = L::Reach({0.04f, 0.04f, 0.16f}, Frame::Head, ElbowDown(RIGHT), {-60, 0, 80});
  return Clip("Drink_water", 3.0f, false,
              {{0, typing}, {0.7f, grab}, {1.2f, sip}, {1.6f, gulp}, {2.2f, gulp}, {2.6f, grab}, {3.0f, typing}},
              "Seated: grabs the water bottle off the desk and drinks with the head tipped right back.");
}

// A positive lean tips the spine backwards, hence the minus sign. The head bows 4 degrees to
// cancel the chest's 4. The hands are still on the thighs as in Seated, and callers replace the
// arms.
BodyPose LeanBack(float lean) {
  BodyPose p = Seated();
  p.spine.x = -lean;
  p.chest.x = -4;
  p.head.x = 4;
  return p;
}

// The hands sit behind the head in head space, so they follow when the spine rocks from 14 to 20
// degrees and the head tips back. The poles point outward and up, which spreads the elbows beside
// the head.
ClipRecipe ManagerIdle() {
  BodyPose a = LeanBack(14);
  for (Side s : {LEFT, RIGHT}) a.arm[s] = L::Reach({X(s, 0.1f), 0.1f, -0.11f}, Frame::Head, {X(s, 1.0f), 0.4f, 0.2f});
  BodyPose b = a;
  b.spine.x = -20;
  b.head.x = -6;
  return Clip("Manager_Idle", 4.0f, true, {{0, a}, {2.0f, b}, {4.0f, a}},
              "Leaning back in the chair, hands clasped behind the head, rocking slowly.", Chooses(4.0f));
}

// The phone hand follows the head through its nods, while the drumming hand is tied to the desk in
// character space and lifts 5 cm. Taps at 0.5, 2.0 and 3.5 s have uneven gaps to the keys around
// them, so the rhythm is not mechanical.
ClipRecipe ManagerPhone01() {
  BodyPose a = Seated();
  a.spine.x = 4;
  a.arm[RIGHT] = PhoneAtEar(RIGHT);
  a.arm[LEFT] = L::Reach({-0.18f, 0.79f, 0.36f}, Frame::Character, ElbowOut(LEFT), {10, 0, 0});
  a.head = {4, 6, -12};
  BodyPose tap = a;
  tap.arm[LEFT] = L::Reach({-0.18f, 0.84f, 0.36f}, Frame::Character, ElbowOut(LEFT), {-10, 0, 0});
  tap.head = {12, 4, -12};
  return Clip("Manager_phone01", 4.0f, true, {{0, a}, {0.5f, tap}, {1.0f, a}, {2.0f, tap}, {3.0f, a}, {3.5f, tap}, {4.0f, a}},
              "Seated on the phone: right hand at the ear, left fingers drumming on the desk.", Chooses(4.0f));
}

// The phone is at the left ear here, which frees the right hand: it rises 20 cm in each of three
// jabs, at 0.7, 2.1 and 3.4 s. The chest and head stay turned left, and the head lifts a little
// with each jab.
ClipRecipe ManagerPhone02() {
  BodyPose a = Seated();
  a.arm[LEFT] = PhoneAtEar(LEFT);
  a.arm[RIGHT] = L::Reach({0.3f, 1.1f, 0.35f}, Frame::Character, ElbowDown(RIGHT), {0, 0, 50});
  a.chest.y = -10;
  a.head = {0, -10, 12};
  BodyPose b = a;
  b.arm[RIGHT] = L::Reach({0.36f, 1.3f, 0.28f}, Frame::Character, ElbowDown(RIGHT), {0, 0, 70});
  b.head = {-8, -4, 14};
  return Clip("Manager_phone02", 4.0f, true, {{0, a}, {0.7f, b}, {1.4f, a}, {2.1f, b}, {2.8f, a}, {3.4f, b}, {4.0f, a}},
              "Seated on the phone at the left ear, arguing: the right hand jabs the air.", Chooses(4.0f));
}

// The chair's swivel is a turn of the hips, 22 degrees to either side, which carries the trunk and
// the legs along. Both hands are in head space, so they turn with the body as well. The swing from
// left to right takes 2 s, twice the time of the half swings at the ends.
ClipRecipe ManagerPhone03() {
  BodyPose a = LeanBack(22);
  a.arm[RIGHT] = PhoneAtEar(RIGHT);
  a.arm[LEFT] = L::Reach({-0.1f, 0.1f, -0.11f}, Frame::Head, {-1, 0.4f, 0.2f});
  a.head = {-2, 0, -10};
  BodyPose left = a;
  left.hips.y = -22;
  BodyPose right = a;
  right.hips.y = 22;
  return Clip("Manager_phone03", 4.0f, true, {{0, a}, {1.0f, left}, {3.0f, right}, {4.0f, a}},
              "Lounging far back on the phone, hand behind the head, swivelling the chair.", Chooses(4.0f));
}

// The hand targets are level and in chest space, so the stack moves with the chest, whose twist
// CarryCycle cuts to 30%. The hands pitch 80 degrees to lie under the paper.
ClipRecipe RunPaper() {
  auto keys = CarryCycle(0.66f, RunStride(), RunFlight(),
                         L::Reach({-0.14f, -0.12f, 0.33f}, Frame::Chest, ElbowOut(LEFT), {-80, 0, 0}),
                         L::Reach({0.14f, -0.12f, 0.33f}, Frame::Chest, ElbowOut(RIGHT), {-80, 0, 0}));
  return Clip("Run_Paper", 0.66f, true, std::move(keys), "Running with a stack of paper held flat in front of the chest.");
}

}  // namespace

// Fired from a cannon: arms stretched ahead, legs trailing, a slight flutter.
ClipRecipe Fly() {
  // The arms swing 160 degrees forward, almost in line above the head. The hips are left at rest,
  // so the clip itself does not tip the body into flight. The flutter comes from the legs: the
  // left hip angle goes from 24 to 16 while the right goes from 18 to 26.
  BodyPose a = Stand();
  a.spine.x = 12;
  a.chest.x = 10;
  a.head = {-24, 0, 0};
  a.arm[LEFT] = L::Fk({-160, 0, -12}, {-6, 0, 0});
  a.arm[RIGHT] = L::Fk({-160, 0, 12}, {-6, 0, 0});
  a.leg[LEFT] = L::Fk({24, 0, -4}, {30, 0, 0}, {30, 0, 0});
  a.leg[RIGHT] = L::Fk({18, 0, 4}, {20, 0, 0}, {30, 0, 0});
  BodyPose b = a;
  b.leg[LEFT] = L::Fk({16, 0, -4}, {22, 0, 0}, {30, 0, 0});
  b.leg[RIGHT] = L::Fk({26, 0, 4}, {32, 0, 0}, {30, 0, 0});
  b.head.x = -20;
  return Clip("Fly", 0.5f, true, {{0, a}, {0.25f, b}, {0.5f, a}},
              "Flying head first: arms stretched ahead, legs trailing and fluttering.");
}

std::vector<ClipRecipe> HumanoidClips() {
  // Recipe names become file names, and the controllers refer to the clips by them, so a renamed
  // clip needs the same change there. The hit to the left is the mirrored pose of the hit to the
  // right; a change to KnockedRight alters both.
  return {IdleSimple(),       IdlePhone(),     IdleSit(),         IdleTalkArmsBlows(), IdleTalkSimple(),
          IdleDrinkWater(),   IdleArmStretching(), IdlePatting(), IdleShoulderRubbing(), IdleSwordSlash(),
          IdleBossScanner(),  Walk(),          SwordWalk(),       Run(),               PunchRight(),
          PunchLeft(),        Throw(),         RicoshetThrow(),   HitDouble(),         HitTriple(),
          Fall(),
          SwordSlash(),
          HitReaction("Hit_Front", KnockedFront(), "Hit square on: rocks back, head up."),
          HitReaction("Hit_Right", KnockedRight(), "Hit from the left: knocked over to its right, head snapped aside."),
          HitReaction("Hit_Left", Mirror(KnockedRight()), "Hit from the right: knocked over to its left, head snapped aside."),
          HitReaction("Hit_Up", KnockedUp(), "Uppercut: head snapped back, arms thrown up."),
          HitReaction("Hit_Down", KnockedDown(), "Hit from above: doubles forward, knees giving."),
          HitWeapon(),        XeroxBegin(),    XeroxIdle(),       XeroxHit3(),         XeroxHitWeapon(),    PressIdleHand(),
          Press1(),           Press2(),        Press3(),          OpenBagIdle(),       RunIdleBagBoss(),
          TyperIdle(),        TyperIdlePunch(), TyperRead(),      Roll360(),           ProgrammerIdle(),
          DrinkWaterSeated(), ManagerIdle(),   ManagerPhone01(),  ManagerPhone02(),    ManagerPhone03(),
          RunPaper(),         Fly()};
}

}  // namespace animtool
