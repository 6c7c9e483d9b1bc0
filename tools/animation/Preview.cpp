// Contact sheets of a controller's states: each state sampled at a few times, the humanoid
// drawn from the front and from its right side as a stick figure, so that a content author
// can check poses without starting the game.

#include "tools/animation/Preview.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

namespace animtool {

using namespace engine;

namespace {

// An 8-bit RGB image, white at first, stored row by row from the top with no padding between rows;
// the PNG writer's stride of width * 3 relies on that layout.
struct Canvas {
  int width, height;
  std::vector<unsigned char> rgb;
  Canvas(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w * h * 3), 255) {}
  // Drops coordinates outside the image, so Line, Disc and Text can pass whatever their bounds
  // produce. The colour must point to at least three bytes.
  void Pixel(int x, int y, const unsigned char* c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    unsigned char* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
  }
  // A segment of the given thickness (pixels).
  void Line(Vec2 a, Vec2 b, float thickness, const unsigned char* c) {
    const float r = thickness * 0.5f;
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r)), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r)), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r));
    const Vec2 ab = b - a;
    // The floor keeps the division below defined when a equals b. Disc depends on this: t becomes
    // 0 and the test is then plain distance to one point.
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Clamping t to the segment measures distance to the nearest end beyond it, which gives
        // lines round caps.
        const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        if (glm::length(p - (a + ab * t)) <= r) Pixel(x, y, c);
      }
  }
  void Disc(Vec2 centre, float radius, const unsigned char* c) { Line(centre, centre, radius * 2.0f, c); }
  void Text(int x, int y, const std::string& text, const unsigned char* c) {
    // Shared by all calls, so Text must not run on two threads at once.
    static char buffer[60000];
    std::string copy = text;
    unsigned char colour[4] = {c[0], c[1], c[2], 255};
    const int quads = stb_easy_font_print(0, 0, copy.data(), colour, buffer, sizeof(buffer));
    for (int q = 0; q < quads; ++q) {
      // Each quad is four vertices of 16 bytes: x, y, z as floats, then four colour bytes. Vertex
      // 0 and vertex 2 (v[8], v[9]) are opposite corners, enough to fill the rectangle.
      const float* v = reinterpret_cast<const float*>(buffer + q * 4 * 16);
      const int qx0 = static_cast<int>(v[0]), qy0 = static_cast<int>(v[1]);
      const int qx1 = static_cast<int>(v[4 * 2]), qy1 = static_cast<int>(v[4 * 2 + 1]);
      for (int yy = qy0; yy < qy1; ++yy)
        for (int xx = qx0; xx < qx1; ++xx) Pixel(x + xx, y + yy, c);
    }
  }
};

// DrawFigure compares these colours by address, not by value, so TORSO must remain an array of its
// own.
constexpr unsigned char TORSO[3] = {70, 70, 80};
constexpr unsigned char LEFT_SIDE[3] = {40, 90, 210};
constexpr unsigned char RIGHT_SIDE[3] = {210, 50, 40};
constexpr unsigned char HEAD[3] = {225, 180, 140};
constexpr unsigned char NOSE[3] = {20, 20, 20};
constexpr unsigned char FLOOR[3] = {190, 190, 190};
constexpr unsigned char INK[3] = {0, 0, 0};

constexpr int VIEW = 96;          // pixels per view, square
// With the floor 6 pixels above the bottom of a view, 90 pixels remain, or about 1.95 m of height.
// Anything taller runs into the label or the row above, as only the canvas edge clips.
constexpr float SCALE = 46.0f;    // pixels per metre
constexpr int LABEL = 14;         // pixels of text above a row

// Draws the pose the rig holds at the moment of the call, with left and top as the view's corner.
// Views are centred on x = 0 or z = 0, not on the character.
void DrawFigure(Canvas& canvas, const HumanoidRig& rig, int left, int top, bool side) {
  auto project = [&](const Vec3& p) {
    const float across = side ? p.z : -p.x;  // the front view faces the character
    // Image rows grow downwards, so height is subtracted: with top = 18, a point 1 m up lands at
    // 18 + 96 - 6 - 46 = 62.
    return Vec2(static_cast<float>(left) + VIEW * 0.5f + across * SCALE, static_cast<float>(top) + VIEW - 6 - p.y * SCALE);
  };
  // The diagonal spans 2 m in both x and z, so one call gives a 92-pixel floor line in either
  // view.
  canvas.Line(project({-1, 0, -1}), project({1, 0, 1}), 1.0f, FLOOR);
  auto colourOf = [](int bone) -> const unsigned char* {
    const std::string name = HUMANOID_BONES[static_cast<size_t>(bone)].name;
    if (name.size() > 2 && name.substr(name.size() - 2) == ".L") return LEFT_SIDE;
    if (name.size() > 2 && name.substr(name.size() - 2) == ".R") return RIGHT_SIDE;
    return TORSO;
  };
  // Far side first, so that the near limbs are drawn over it.
  std::vector<int> order;
  for (int b = 0; b < HUMANOID_BONE_COUNT; ++b) order.push_back(b);
  // Larger x is nearer in the side view, larger z in the front view. The stable sort keeps bone
  // order for equal depths.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const float da = side ? rig.bones[static_cast<size_t>(a)]->position().x : rig.bones[static_cast<size_t>(a)]->position().z;
    const float db = side ? rig.bones[static_cast<size_t>(b)]->position().x : rig.bones[static_cast<size_t>(b)]->position().z;
    return da < db;
  });
  for (int b : order) {
    if (b == BONE_HEAD) continue;  // drawn as the head below
    const int parent = HUMANOID_BONES[static_cast<size_t>(b)].parent;
    if (parent < 0) continue;
    // A segment is the parent bone's limb; from the torso to a limb's root it is the girdle.
    const bool girdle = colourOf(parent) == TORSO && colourOf(b) != TORSO;
    // Bone radius is scaled to pixels with a minimum of 2: a radius of 0.05 gives 0.05 * 46 * 1.2
    // = 2.76, while 0.03 gives 1.66 and is raised to 2.
    const float thickness = girdle ? 3.0f : std::max(2.0f, HUMANOID_BONES[static_cast<size_t>(parent)].radius * SCALE * 1.2f);
    canvas.Line(project(rig.bones[static_cast<size_t>(parent)]->position()), project(rig.bones[static_cast<size_t>(b)]->position()),
                thickness, colourOf(parent));
  }
  for (int hand : {BONE_HAND_L, BONE_HAND_R, BONE_FOOT_L, BONE_FOOT_R}) {
    const Transform* t = rig.bones[static_cast<size_t>(hand)];
    const bool foot = hand == BONE_FOOT_L || hand == BONE_FOOT_R;
    // The offset is in the bone's own space, so the stub turns with the hand or foot and shows its
    // direction.
    const Vec3 tip = t->position() + t->rotation() * (foot ? Vec3(0, -0.04f, 0.16f) : Vec3(0, -0.09f, 0));
    canvas.Line(project(t->position()), project(tip), 3.0f, colourOf(hand));
  }
  const Transform* head = rig.bone(BONE_HEAD);
  const Vec3 centre = head->position() + head->rotation() * Vec3(0, 0.12f, 0.0f);
  canvas.Disc(project(centre), 0.12f * SCALE, HEAD);
  // Set on the +z surface of the head and rotated with it, so the dot shows which way the head is
  // turned.
  canvas.Disc(project(centre + head->rotation() * Vec3(0, 0.01f, 0.12f)), 2.0f, NOSE);
}

}  // namespace

bool WriteContactSheet(const std::string& controllerPath, const std::string& outFile, int columns, int first, int count) {
  auto controller = AssetDatabase::Load<AnimatorController>(controllerPath);
  if (!controller) return false;
  GameObject* character = GameObject::Create("Preview");
  HumanoidRig rig;
  // Fills rig with pointers to the character's transforms, so the character must outlive the last
  // DrawFigure.
  Animator* animator = HumanoidRigBuilder::BuildAnimated(*character, "", &rig);
  animator->SetController(controller);

  const int total = static_cast<int>(controller->states.size());
  // Clamped before rows is computed so that total - first cannot be negative. With 10 states,
  // first = 8 and count = 5, rows becomes 2; a first past the end gives a sheet without rows.
  first = std::clamp(first, 0, total);
  const int rows = std::clamp(count, 0, total - first);
  const int cellWidth = VIEW * 2 + 8;
  Canvas canvas(cellWidth * columns + 8, rows * (VIEW + LABEL + 6) + 8);
  for (int r = 0; r < rows; ++r) {
    const AnimatorState& state = controller->states[static_cast<size_t>(first + r)];
    const int top = 4 + r * (VIEW + LABEL + 6);
    std::string label = state.name;
    // A blend state takes its label length and loop flag from its first entry alone.
    const AnimationClip* clip = state.clip ? state.clip.get() : (state.blend.empty() ? nullptr : state.blend.front().clip.get());
    if (clip) label += "  (" + std::to_string(clip->length).substr(0, 4) + " s)";
    canvas.Text(6, top, label, INK);
    for (int c = 0; c < columns; ++c) {
      // Five columns sample 0, 0.25, 0.5, 0.75 and 1; a single column shows the start and avoids
      // dividing by zero.
      const float normalized = columns > 1 ? static_cast<float>(c) / static_cast<float>(columns - 1) : 0.0f;
      // Just short of the end of a loop, whose last key repeats the first.
      animator->Play(state.name, clip && clip->loop ? normalized * 0.999f : normalized);
      // A zero step poses the bones at the time just set by Play; it has to come before the
      // drawing, which reads the transforms.
      animator->Evaluate(0.0f);
      const int left = 4 + c * cellWidth;
      DrawFigure(canvas, rig, left, top + LABEL, false);
      DrawFigure(canvas, rig, left + VIEW, top + LABEL, true);
    }
  }
  Destroy(character);
  if (!stbi_write_png(outFile.c_str(), canvas.width, canvas.height, 3, canvas.rgb.data(), canvas.width * 3)) {
    std::fprintf(stderr, "cannot write %s\n", outFile.c_str());
    return false;
  }
  return true;
}

}  // namespace animtool
