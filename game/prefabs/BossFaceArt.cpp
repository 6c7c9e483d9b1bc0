/*
 * Paints cartoon boss faces from a table of designs and serves them as assets under "bossface:"
 * paths. A path made by FacePath reaches Load through the asset database, which returns either the
 * shared face material or a texture for the named design. The texture runs PaintFace on first use,
 * and PaintFace layers the eyes, brows, moustache and mouth as signed distance shapes. Designs is
 * the single source of names for both Load and FaceNames.
 */
#include "game/prefabs/BossFaceArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/data/Asset.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/SpritePainter.h"

namespace game::boss_art {

using engine::Color;
using engine::Vec2;
using engine::ui::SpritePainter;
namespace sdf = engine::ui::sdf;

namespace {

constexpr const char* SCHEME = "bossface:";
constexpr int FACE_PIXELS = 128;
// 128 * 0.625 gives 80 pixels per unit, so 128 pixels cover 1.6 units. Shapes have to stay within
// 0.8 of the centre: the screaming mouth already reaches down to -0.78, less than two pixels from
// the edge.
constexpr float UNIT = FACE_PIXELS * 0.625f;  // the picture spans -0.8..0.8 units

const Color INK = Color::FromHex(0x1f1a17);
const Color WHITE = Color::FromHex(0xffffff);
const Color MOUTH = Color::FromHex(0x7a1f22);
const Color TEETH = Color::FromHex(0xf6f1e6);
const Color TONGUE = Color::FromHex(0xe0636b);
const Color MOUSTACHE = Color::FromHex(0x5b5550);
const Color BLUSH = Color(0.92f, 0.35f, 0.35f, 0.45f);
const Color SWEAT = Color::FromHex(0x8fd3ff);

enum class Eyes { Open, Wide, Narrow, Shut, Squeezed, Spiral, Cross, Teary };
enum class Brows { None, Angry, Worried, Raised, Crooked };
enum class Mouth { Frown, Flat, Smirk, Round, Scream, Grimace, Wavy, Tongue };

// The table fills this by position, and flags left out stay false: "ouch" has to spell out false
// for sweat in order to set blush.
struct FaceDesign {
  Eyes eyes;
  Brows brows;
  Mouth mouth;
  bool sweat = false;
  bool blush = false;
};

// side is -1 for the eye at negative x and 1 for the other, and mirrors the offsets that are
// multiplied by it. The lambdas refer to locals such as r and pupil, so FillColor must finish with
// them before the block ends.
void Eye(SpritePainter& p, Vec2 c, Eyes style, float side) {
  switch (style) {
    case Eyes::Open:
    case Eyes::Wide:
    case Eyes::Teary: {
      const float r = style == Eyes::Wide ? 0.2f : 0.16f;
      p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, c, {r, r * 1.15f}); }, WHITE);
      p.FillColor([&](Vec2 q) { return sdf::Ring(q, c, r, 0.04f); }, INK);
      // Wide pairs a larger white with a smaller pupil, 0.05 in 0.2 against 0.08 in 0.16, which
      // gives the startled stare.
      const float pupil = style == Eyes::Wide ? 0.05f : 0.08f;
      p.FillColor([&](Vec2 q) { return sdf::Circle(q, c + Vec2(0, -0.02f), pupil); }, INK);
      if (style == Eyes::Teary)
        p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, c + Vec2(side * 0.12f, -0.28f), {0.05f, 0.09f}); }, SWEAT);
      break;
    }
    case Eyes::Narrow:
      p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, c, {0.17f, 0.07f}); }, WHITE);
      p.FillColor([&](Vec2 q) { return sdf::Circle(q, c, 0.06f); }, INK);
      // The lid lies 0.07 above the centre, right on the top edge of the white, and the 0.06 pupil
      // just fits beneath it.
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, c + Vec2(-0.2f, 0.07f), c + Vec2(0.2f, 0.07f), 0.025f); }, INK);
      break;
    case Eyes::Shut:  // a flat lid line with lashes
      p.FillColor([&](Vec2 q) { return sdf::Arc(q, c + Vec2(0, 0.08f), 0.17f, 200.0f, 340.0f, 0.05f); }, INK);
      break;
    case Eyes::Squeezed:  // > <
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, c + Vec2(-side * 0.15f, 0.12f), c + Vec2(side * 0.12f, 0), 0.03f); }, INK);
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, c + Vec2(-side * 0.15f, -0.12f), c + Vec2(side * 0.12f, 0), 0.03f); }, INK);
      break;
    case Eyes::Spiral:
      p.FillColor([&](Vec2 q) { return sdf::Circle(q, c, 0.19f); }, WHITE);
      // The arcs have radii 0.05, 0.095 and 0.14. Each covers 250 degrees and starts a quarter
      // turn after the last, so the gaps step round like a spiral; side reverses the stepping for
      // the other eye.
      for (int i = 0; i < 3; ++i)
        p.FillColor([&](Vec2 q) { return sdf::Arc(q, c, 0.05f + 0.045f * i, 90.0f * i * side, 90.0f * i * side + 250.0f, 0.028f); }, INK);
      break;
    case Eyes::Cross:
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, c + Vec2(-0.14f, -0.14f), c + Vec2(0.14f, 0.14f), 0.035f); }, INK);
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, c + Vec2(-0.14f, 0.14f), c + Vec2(0.14f, -0.14f), 0.035f); }, INK);
      break;
  }
}

// inner is the end nearer the nose and outer the one nearer the temple, both as offsets from c.
// For Angry at side 1 and c = (0.36, 0.42), the stroke runs from (0.31, 0.36) up to (0.58, 0.50).
void Brow(SpritePainter& p, Vec2 c, Brows style, float side) {
  Vec2 inner{0, 0}, outer{0, 0};
  switch (style) {
    case Brows::None: return;
    case Brows::Angry: inner = {-side * 0.05f, -0.06f}; outer = {side * 0.22f, 0.08f}; break;
    case Brows::Worried: inner = {-side * 0.05f, 0.08f}; outer = {side * 0.22f, -0.05f}; break;
    case Brows::Raised: inner = {-side * 0.12f, 0.1f}; outer = {side * 0.2f, 0.14f}; break;
    // Chosen by side instead of mirrored: the brow at negative x slants as in Angry, the other
    // nearly as in Worried.
    case Brows::Crooked:
      inner = side < 0 ? Vec2(0.05f, -0.06f) : Vec2(-0.05f, 0.08f);
      outer = side < 0 ? Vec2(-0.22f, 0.08f) : Vec2(0.22f, -0.04f);
      break;
  }
  // Bushy: a thick stroke.
  p.FillColor([&](Vec2 q) { return sdf::Segment(q, c + inner, c + outer, 0.05f); }, MOUSTACHE);
}

void MouthShape(SpritePainter& p, Mouth style) {
  const Vec2 m{0.0f, -0.5f};
  switch (style) {
    case Mouth::Frown:
      p.FillColor([&](Vec2 q) { return sdf::Arc(q, m + Vec2(0, -0.2f), 0.24f, 50.0f, 130.0f, 0.06f); }, INK);
      break;
    case Mouth::Flat:
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, m + Vec2(-0.2f, 0), m + Vec2(0.2f, 0), 0.035f); }, INK);
      break;
    case Mouth::Smirk:
      p.FillColor([&](Vec2 q) { return sdf::Arc(q, m + Vec2(0.05f, 0.2f), 0.24f, 230.0f, 320.0f, 0.05f); }, INK);
      break;
    case Mouth::Round:
      p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, m, {0.12f, 0.16f}); }, MOUTH);
      p.FillColor([&](Vec2 q) { return sdf::Ring(q, m, 0.13f, 0.04f); }, INK);
      break;
    case Mouth::Scream:
      p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, m + Vec2(0, -0.04f), {0.26f, 0.24f}); }, MOUTH);
      // Intersecting with the mouth's own ellipse trims the tooth strip to the mouth's outline;
      // the box alone is wider than the mouth.
      p.FillColor([&](Vec2 q) { return sdf::Intersect(sdf::Ellipse(q, m + Vec2(0, -0.04f), {0.26f, 0.24f}),
                                                      sdf::Box(q, m + Vec2(0, 0.14f), {0.3f, 0.05f})); }, TEETH);
      p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, m + Vec2(0, -0.18f), {0.13f, 0.07f}); }, TONGUE);
      break;
    case Mouth::Grimace: {
      const float d = 0.14f;
      p.FillColor([&](Vec2 q) { return sdf::Box(q, m, {0.27f, d}, 0.07f); }, TEETH);
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, m + Vec2(-0.25f, 0), m + Vec2(0.25f, 0), 0.015f); }, INK);
      for (float x : {-0.13f, 0.0f, 0.13f})
        p.FillColor([&](Vec2 q) { return sdf::Segment(q, m + Vec2(x, -d), m + Vec2(x, d), 0.012f); }, INK);
      // The absolute value turns the filled box into a band 0.02 to either side of its edge: 0.01
      // inside gives -0.01 and is inked, 0.05 inside gives 0.03 and is not. Drawn last, it covers
      // the ends of the tooth lines.
      p.FillColor([&](Vec2 q) { return std::abs(sdf::Box(q, m, {0.27f, d}, 0.07f)) - 0.02f; }, INK);
      break;
    }
    case Mouth::Wavy:
      // The arc centres fall at x = -0.12, 0 and 0.12, one diameter apart, and the start angle
      // flips by 180 degrees each time, so the bends join into a wave.
      for (int i = 0; i < 3; ++i) {
        const float x = -0.18f + 0.12f * i;
        const float a0 = i % 2 ? 20.0f : 200.0f;
        p.FillColor([&](Vec2 q) { return sdf::Arc(q, m + Vec2(x + 0.06f, 0), 0.06f, a0, a0 + 140.0f, 0.035f); }, INK);
      }
      break;
    case Mouth::Tongue:
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, m + Vec2(-0.2f, 0.02f), m + Vec2(0.2f, -0.02f), 0.035f); }, INK);
      p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, m + Vec2(0.08f, -0.12f), {0.08f, 0.11f}); }, TONGUE);
      p.FillColor([&](Vec2 q) { return sdf::Segment(q, m + Vec2(0.08f, -0.05f), m + Vec2(0.08f, -0.16f), 0.01f); }, MOUTH);
      break;
  }
}

// Later fills cover earlier ones, so the order of the calls is the order of the layers, from blush
// at the back to sweat in front.
engine::Image PaintFace(const FaceDesign& f) {
  SpritePainter p(FACE_PIXELS, FACE_PIXELS, UNIT);
  if (f.blush)
    for (float s : {-1.0f, 1.0f}) p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, {s * 0.56f, -0.16f}, {0.16f, 0.09f}); }, BLUSH, 6.0f);
  for (float s : {-1.0f, 1.0f}) {
    Eye(p, {s * 0.36f, 0.12f}, f.eyes, s);
    Brow(p, {s * 0.36f, 0.42f}, f.brows, s);
  }
  // The boss's moustache: two bushy wings under the nose.
  for (float s : {-1.0f, 1.0f})
    p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, {s * 0.18f, -0.26f}, {0.22f, 0.09f}); }, MOUSTACHE);
  // Must follow the moustache, since the top of the screaming mouth overlaps its lower edge.
  MouthShape(p, f.mouth);
  if (f.sweat) p.FillColor([&](Vec2 q) { return sdf::Ellipse(q, {0.64f, 0.42f}, {0.07f, 0.12f}); }, SWEAT);
  return p.Finish();
}

// A new row is enough to add a face. "material" cannot be used as a name because Load answers it
// before looking here, and "stern" has to remain as the material's starting picture.
const std::map<std::string, FaceDesign>& Designs() {
  static const std::map<std::string, FaceDesign> designs = {
      {"stern", {Eyes::Open, Brows::Angry, Mouth::Frown}},
      {"startled", {Eyes::Wide, Brows::Raised, Mouth::Round}},
      {"annoyed", {Eyes::Narrow, Brows::Angry, Mouth::Flat, true}},
      {"ouch", {Eyes::Squeezed, Brows::Worried, Mouth::Grimace, false, true}},
      {"grimace", {Eyes::Narrow, Brows::Worried, Mouth::Grimace, true}},
      {"dazed", {Eyes::Spiral, Brows::None, Mouth::Wavy, true}},
      {"wince", {Eyes::Squeezed, Brows::Crooked, Mouth::Wavy, true, true}},
      {"groggy", {Eyes::Shut, Brows::Worried, Mouth::Wavy, true}},
      {"knockedout", {Eyes::Cross, Brows::None, Mouth::Tongue}},
      {"worried", {Eyes::Open, Brows::Worried, Mouth::Wavy, true}},
      {"shocked", {Eyes::Wide, Brows::Worried, Mouth::Scream, true}},
      {"pained", {Eyes::Teary, Brows::Worried, Mouth::Grimace, true, true}},
      {"scream", {Eyes::Squeezed, Brows::Worried, Mouth::Scream, true, true}},
      {"smug", {Eyes::Narrow, Brows::Raised, Mouth::Smirk}},
  };
  return designs;
}

// The unlit transparent shader, reading its picture from "_Texture".
void RegisterFaceShader() {
  const engine::ShaderDesc* base = engine::ShaderLibrary::Find("Unlit/Transparent");
  // Load calls this for every material request; the second test keeps the shader from being
  // registered again.
  if (!base || engine::ShaderLibrary::Find("Boss/Face")) return;
  engine::ShaderDesc d = *base;
  d.name = "Boss/Face";
  // Both names are eight characters long and the new one does not contain the old, so searching on
  // from the same position ends after the last match.
  for (size_t at = d.fragmentSource.find("_MainTex"); at != std::string::npos; at = d.fragmentSource.find("_MainTex", at))
    d.fragmentSource.replace(at, 8, "_Texture");
  // The default has to be renamed along with the source, or it would still be filed under a name
  // the fragment code no longer uses.
  for (auto& p : d.defaults)
    if (p.name == "_MainTex") p.name = "_Texture";
  // Drawn over the head it sits on, never hidden behind it by the depth test's rounding.
  d.renderQueue = engine::RENDER_QUEUE_TRANSPARENT + 10;
  engine::ShaderLibrary::Register(std::move(d));
}

// Cuts off the scheme by length alone, so the path must begin with it: "bossface:ouch" becomes
// "ouch". An unknown name returns null and sets error.
std::shared_ptr<engine::AssetBase> Load(const std::string& path, std::string& error) {
  const std::string name = path.substr(std::string(SCHEME).size());
  if (name == "material") {
    RegisterFaceShader();
    auto m = std::make_shared<engine::Material>("Boss/Face");
    std::string textureError;
    // This goes back through the asset database into Load, one level deep, because "stern" takes
    // the texture branch.
    m->SetTexture("_Texture", std::dynamic_pointer_cast<engine::Texture>(engine::AssetDatabase::Load(FacePath("stern"), textureError)));
    return m;
  }
  const auto& designs = Designs();
  auto it = designs.find(name);
  if (it == designs.end()) {
    error = "no boss face named '" + name + "'";
    return nullptr;
  }
  // Painted when first drawn: a boss room is built while the level before it is played, and
  // painting all its faces then (about 20 M instructions each) would stall that frame.
  auto t = std::make_shared<engine::Texture>();
  // The design is copied into the lambda, which runs long after the iterator is gone.
  t->PaintOnFirstUse([design = it->second] { return PaintFace(design); });
  return t;
}

// Runs during static initialisation, so the scheme is known without any explicit call; SCHEME is
// constexpr and already usable then.
const bool REGISTERED = [] {
  engine::AssetDatabase::RegisterScheme(SCHEME, Load);
  return true;
}();

}  // namespace

// Copied from the map once, hence in alphabetical order from "annoyed" to "worried" and without
// "material".
const std::vector<std::string>& FaceNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, design] : Designs()) n.push_back(name);
    return n;
  }();
  return names;
}

// Does not check the name; a misspelt one fails only when the path is loaded.
std::string FacePath(const std::string& name) { return SCHEME + name; }

}  // namespace game::boss_art
