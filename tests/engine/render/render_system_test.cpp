// The render system with the null back-end and a recording one: what reaches a back-end,
// in which order, and what is left out.

#include <gtest/gtest.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps what each frame hands the back-end.
class RecordingRenderer : public Renderer {
 public:
  // What one DrawView call received. The three vectors run in parallel: index i is the same draw
  // in each.
  struct View {
    CameraClearFlags clear;
    std::vector<std::string> objects;  // names of the drawn objects, in draw order
    std::vector<Mat4> models;
    // Kept for comparing addresses. These pointers do not keep a material alive.
    std::vector<const Material*> materials;
  };
  // One entry per camera drawn, in call order. BeginFrame empties it, so after a Tick it holds the
  // last frame alone.
  std::vector<View> views;
  std::vector<std::string> shadowCasters;
  std::vector<int> overlayOrders;
  bool shadowsOn = false;

  const char* name() const override { return "recording"; }
  // Makes this a headless back-end for the render system, which is what lets frames be skipped in
  // the tests further down.
  bool drawsPixels() const override { return false; }
  // Drops the previous frame and copies the names out of the draw items, so a test can read them
  // once the frame is over. The caster list may be null, which leaves the names empty.
  void BeginFrame(const FrameState& f) override {
    views.clear();
    shadowCasters.clear();
    overlayOrders.clear();
    shadowsOn = f.shadows.enabled;
    if (f.shadowCasters)
      for (const DrawItem* d : *f.shadowCasters) shadowCasters.push_back(d->mesh->name());
  }
  // Records the items as they arrive, without sorting or filtering, so the order and culling seen
  // in a test are the render system's own.
  void DrawView(const ViewState& v, const std::vector<const DrawItem*>& items) override {
    View view{v.clearFlags, {}, {}, {}};
    for (const DrawItem* d : items) {
      view.objects.push_back(d->mesh->name());
      view.models.push_back(d->model);
      view.materials.push_back(d->material);
    }
    views.push_back(view);
  }
  // Keeps the sort orders alone: enough to check the sequence, but two lists with the same order
  // look alike.
  void DrawOverlays(const std::vector<OverlayQueue::Item>& overlays) override {
    for (const auto& o : overlays) overlayOrders.push_back(o.sortOrder);
  }
  void EndFrame() override { FinishStats(); }
};

// Installs the recorder and one camera for each test. Objects at y = 1 and z = 0 stand straight in
// front of it, 10 away.
class RenderSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(540, 960);
    auto r = std::make_unique<RecordingRenderer>();
    // Taken before the move, which empties r. The render system owns the recorder from then on, so
    // rec must not be used once a test has replaced the renderer.
    rec = r.get();
    RenderSystem::Get()->SetRenderer(std::move(r));
    camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 1, -10});
    cam = camera->AddComponent<Camera>();
  }

  // An object with a renderer whose mesh is named like the object (the recorder reports names).
  MeshRenderer* Make(const std::string& name, const Vec3& pos, std::shared_ptr<Material> material = nullptr,
                     Transform* parent = nullptr) {
    // The position set next is local, so with a parent it is an offset from that parent.
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    go->transform()->SetLocalPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    // A mesh for this object alone, because renaming a shared one would rename it for its other
    // users as well.
    auto mesh = MakeBoxMesh();
    mesh->SetName(name);
    r->SetMesh(mesh);
    // Without a given material each object gets its own white one, so two such objects do not
    // share a material.
    r->SetSharedMaterial(material ? material : Material::Create("Lit", Color::White()));
    return r;
  }

  RecordingRenderer* rec = nullptr;
  GameObject* camera = nullptr;
  Camera* cam = nullptr;
};

TEST_F(RenderSystemTest, OnlyWhatTheCameraSeesIsDrawn) {
  Make("InFront", {0, 1, 0});
  // The camera stands at z = -10 and looks along +Z, so z = -20 is behind it.
  Make("Behind", {0, 1, -20});
  // Straight ahead, but past the far clip plane.
  Make("FarAway", {0, 1, 2000});
  MeshRenderer* hidden = Make("OtherLayer", {1, 1, 0});
  hidden->gameObject()->SetLayer(8);
  // Clears bit 8 and leaves the others set: the camera sees each layer but this one.
  cam->cullingMask = ~(1 << 8);
  MeshRenderer* off = Make("Disabled", {-1, 1, 0});
  off->SetEnabled(false);
  Make("Inactive", {-2, 1, 0})->gameObject()->SetActive(false);
  Tick();
  ASSERT_EQ(rec->views.size(), 1u);
  EXPECT_EQ(rec->views[0].objects, std::vector<std::string>{"InFront"});

  off->SetEnabled(true);
  Destroy(hidden->gameObject());
  Tick();
  Tick();
  // The two are InFront and the object that was disabled before.
  EXPECT_EQ(rec->views[0].objects.size(), 2u) << "enabled again: drawn; destroyed: gone";
}

TEST_F(RenderSystemTest, OpaqueDrawsGroupByMaterialTransparentOnesGoBackToFront) {
  auto red = Material::Create("Lit", Color(1, 0, 0));
  auto blue = Material::Create("Lit", Color(0, 0, 1));
  auto glass = Material::Create("Lit/Transparent", Color(1, 1, 1, 0.5f));
  // Made in mixed order on purpose. Drawing in creation order would separate the two reds and put
  // the near glass before the far one.
  Make("R1", {0, 1, 0}, red);
  Make("B1", {1, 1, 0}, blue);
  Make("NearGlass", {0, 1, -5}, glass);
  Make("R2", {2, 1, 0}, red);
  Make("FarGlass", {0, 1, 10}, glass);
  Make("B2", {3, 1, 0}, blue);
  Tick();
  const auto& v = rec->views.at(0);
  ASSERT_EQ(v.objects.size(), 6u);
  // Four opaque draws first, each material's draws next to each other.
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(v.materials[i], glass.get());
  // Which colour comes first is left open. The test asks just for neighbours of the same material.
  EXPECT_EQ(v.materials[0], v.materials[1]);
  EXPECT_EQ(v.materials[2], v.materials[3]);
  // FarGlass is 20 from the camera and NearGlass 5. Blending needs what lies behind to be drawn
  // already, hence far before near.
  EXPECT_EQ(v.objects[4], "FarGlass");
  EXPECT_EQ(v.objects[5], "NearGlass");
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndOverlaysAfterThemSorted) {
  GameObject* overlay = GameObject::Create("OverlayCam");
  auto* oc = overlay->AddComponent<Camera>();
  oc->depth = 10;
  // Also serves as a mark: the recorder keeps no camera names, so the clear flags tell the two
  // views apart.
  oc->clearFlags = CameraClearFlags::Depth;
  // Lower depth draws first, so this camera comes before the overlay camera at 10.
  cam->depth = -1;
  // The queue is given the addresses of these lists, so they have to outlive the Tick that draws
  // them.
  UiDrawList a, b, c;
  OverlayQueue::Submit(&a, 5);
  OverlayQueue::Submit(&b, -2);
  OverlayQueue::Submit(&c, 5);
  Tick();
  ASSERT_EQ(rec->views.size(), 2u);
  EXPECT_EQ(rec->views[0].clear, CameraClearFlags::Skybox);
  EXPECT_EQ(rec->views[1].clear, CameraClearFlags::Depth) << "the overlay camera draws last, on top";
  // Submitted as 5, -2, 5 and drawn in ascending order.
  EXPECT_EQ(rec->overlayOrders, (std::vector<int>{-2, 5, 5}));
  EXPECT_EQ(OverlayQueue::pendingCount(), 0u) << "the frame drained the queue";
  Tick();
  EXPECT_TRUE(rec->overlayOrders.empty()) << "lists are submitted again each frame, never drawn twice";
}

TEST_F(RenderSystemTest, TheNullBackEndDrainsOverlaysAndCountsTheFrame) {
  // Null selects the built-in back-end that draws nothing. The recorder is given up here, so this
  // test reads the stats instead of rec.
  RenderSystem::Get()->SetRenderer(nullptr);
  ASSERT_STREQ(RenderSystem::Get()->renderer().name(), "null");
  Make("Box", {0, 1, 0});
  UiDrawList list;
  const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.AddQuad(nullptr, corners, uvs, Color::White());
  OverlayQueue::Submit(&list, 0);
  Tick();
  EXPECT_EQ(OverlayQueue::pendingCount(), 0u);
  const RenderStats& s = RenderSystem::Get()->stats();
  EXPECT_EQ(s.drawCalls, 1);
  // One box: 6 faces of 2 triangles. The overlay's quad is not in this count, it shows up as an
  // overlay command.
  EXPECT_EQ(s.triangles, 12);
  EXPECT_EQ(s.overlayCommands, 1);
  std::string error;
  // Without pixels there is nothing to save, so the call must fail with a reason.
  EXPECT_FALSE(RenderSystem::Get()->SaveScreenshot(dataDir() + "/shot.png", error));
  EXPECT_NE(error.find("keeps no pixels"), std::string::npos) << error;
}

TEST_F(RenderSystemTest, ShadowCastersFollowTheLightAndTheQualitySwitch) {
  GameObject* sunObject = GameObject::Create("Sun");
  // Points downwards and a little sideways.
  sunObject->transform()->SetForward({0.3f, -1.0f, 0.2f});
  auto* sun = sunObject->AddComponent<Light>();
  Make("Caster", {0, 1, 0});
  // Still drawn by the camera, but left out of the shadow pass.
  Make("NoCaster", {2, 1, 0})->castShadows = false;
  auto glass = Material::Create("Lit/Transparent", Color(1, 1, 1, 0.5f));
  Make("Glass", {-2, 1, 0}, glass);
  Tick();
  EXPECT_TRUE(rec->shadowsOn);
  // The glass is missing as well: transparent objects cast no shadow here.
  EXPECT_EQ(rec->shadowCasters, std::vector<std::string>{"Caster"});

  QualitySettings::SetShadows(false);
  Tick();
  EXPECT_FALSE(rec->shadowsOn);
  EXPECT_TRUE(rec->shadowCasters.empty());
  // Switched on again so that the next check depends on the light alone. Left off, shadows would
  // be missing whatever the light says.
  QualitySettings::SetShadows(true);
  sun->shadows = LightShadows::None;
  Tick();
  EXPECT_FALSE(rec->shadowsOn) << "a light without shadows casts none";
}

TEST_F(RenderSystemTest, APartOnABoneFollowsTheBone) {
  GameObject* hips = GameObject::Create("Hips");
  GameObject* arm = GameObject::Create("UpperArm", hips->transform());
  arm->transform()->SetLocalPosition({0.3f, 0.4f, 0});
  MeshRenderer* part = Make("ArmPart", {0, -0.15f, 0}, nullptr, arm->transform());
  // The bone chain moves after the part was attached, so its matrix has to come from the current
  // parents, not from those at creation. Before the turn the offsets add up to (0.3, 0.25, 0) from
  // the hips.
  hips->transform()->SetPosition({1, 1, 0});
  hips->transform()->SetRotation(AngleAxis(90.0f, {0, 1, 0}));
  Tick();
  // Refers into the recorder, whose views the next Tick clears. That is why the second check reads
  // the matrix afresh.
  const Mat4& model = rec->views.at(0).models.at(0);
  // glm stores matrices by column, and column 3 is the translation.
  const Vec3 drawnAt(model[3]);
  EXPECT_NEAR(glm::length(drawnAt - part->transform()->position()), 0.0f, 1e-5f);
  arm->transform()->SetLocalRotation(AngleAxis(45.0f, {0, 0, 1}));  // the animator moves the bone
  Tick();
  EXPECT_NEAR(glm::length(Vec3(rec->views.at(0).models.at(0)[3]) - part->transform()->position()), 0.0f, 1e-5f);
}

TEST_F(RenderSystemTest, AnInstanceMaterialChangesOneRendererOnly) {
  auto shared = Material::Create("Lit", Color(0.2f, 0.4f, 0.6f));
  MeshRenderer* a = Make("A", {0, 1, 0}, shared);
  MeshRenderer* b = Make("B", {1, 1, 0}, shared);
  // The first call to material() makes a copy for this renderer. Later calls return the same copy,
  // or the values set here would not be found below.
  a->material()->SetColor("_TintColor", Color(1, 0, 0));
  a->material()->SetFloat("_Length", 0.75f);
  EXPECT_TRUE(a->hasInstanceMaterial());
  // sharedMaterial() now gives the copy too, while b still points to the original.
  EXPECT_NE(a->sharedMaterial(), shared.get());
  EXPECT_EQ(b->sharedMaterial(), shared.get());
  // White is the shader's default, so nothing was written to the original.
  EXPECT_EQ(shared->GetColor("_TintColor"), Color::White()) << "the shared material is untouched";
  EXPECT_EQ(a->material()->color(), Color(0.2f, 0.4f, 0.6f)) << "the copy starts from the shared values";
  EXPECT_FLOAT_EQ(a->material()->GetFloat("_Length"), 0.75f);
}

TEST_F(RenderSystemTest, SceneRenderSettingsAreReadAndFaultsReported) {
  std::vector<DataError> errors;
  // The misspelled key is deliberate. It has to be reported while the two valid settings beside it
  // still take effect.
  RenderSettings::Apply(nlohmann::json{{"fog", false}, {"skyTopColor", "#102030"}, {"fogEndDistnce", 5}}, "level.json",
                        errors);
  EXPECT_FALSE(RenderSettings::current().fog);
  EXPECT_EQ(RenderSettings::current().skyTopColor, Color::FromHex(0x102030));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find("fogEndDistnce"), std::string::npos) << errors[0].ToString();
  errors.clear();
  // The settings are global and fog was switched off above. An empty JSON value must reset them,
  // or one scene's look would leak into the next.
  RenderSettings::Apply(nlohmann::json(), "next.json", errors);
  EXPECT_TRUE(RenderSettings::current().fog) << "a scene without settings gets the defaults";
}

class DebugOverlayTest : public testing_support::EngineTest {};

TEST_F(DebugOverlayTest, BackQuoteTogglesAndWindowsDrawWhileVisible) {
  Screen::SetResolution(540, 960);
  int drawn = 0;
  bool clicked = false;
  // The callback captures locals by reference, so the window is removed by its id before the test
  // ends.
  const int id = DebugOverlay::AddWindow("Cheats", [&] {
    ++drawn;
    // A fixed corner, so the button's place on the screen is known to the click below.
    ImGui::SetWindowPos(ImVec2(0, 0));
    if (ImGui::Button("Add coins", ImVec2(200, 60))) clicked = true;
  });
  Tick();
  EXPECT_EQ(drawn, 0) << "hidden at start";
  // Key down and up are injected before a single frame has run, and the press must still be
  // noticed.
  Input::InjectKeyDown(KeyCode::BackQuote);
  Input::InjectKeyUp(KeyCode::BackQuote);
  Tick(2);
  EXPECT_TRUE(DebugOverlay::visible());
  EXPECT_GT(drawn, 0);
  EXPECT_GT(RenderSystem::Get()->stats().debugOverlayCommands, 0);

  // Headless, the overlay takes the engine's pointer: a scripted click presses the button.
  const float y = 960.0f - 45.0f;  // the button's middle; Input's origin is the bottom-left
  // The pointer moves a frame ahead of the press, so ImGui already sees it over the button when it
  // goes down.
  Input::InjectPointerMove({100, y});
  Tick();
  Input::InjectPointerDown({100, y});
  Tick(2);
  // An ImGui button reports its click on release, and it must have seen the press in an earlier
  // frame. Down and up therefore get frames of their own.
  Input::InjectPointerUp({100, y});
  Tick(2);
  EXPECT_TRUE(clicked);

  Input::InjectKeyDown(KeyCode::F1);
  Tick();
  EXPECT_FALSE(DebugOverlay::visible()) << "F1 toggles too";
  // The count so far. It must stay the same through the hidden frame and also after the window is
  // removed.
  const int before = drawn;
  Tick();
  EXPECT_EQ(drawn, before);
  DebugOverlay::RemoveWindow(id);
  // Shown again, so that a missing draw is due to the removal and not to a hidden overlay.
  DebugOverlay::SetVisible(true);
  Tick();
  EXPECT_EQ(drawn, before) << "a removed window is not drawn";
}

}  // namespace

namespace {

TEST_F(RenderSystemTest, SkippedHeadlessFramesPrepareNothingButAFinalFrameIsDrawnInFull) {
  Make("Box", {0, 1, 0});
  RenderSystem* render = RenderSystem::Get();
  render->SetSkipUndrawnFrames(true);
  // Taken as a base, so frames drawn earlier do not matter.
  const uint64_t before = render->renderedFrames();
  Tick(3);
  EXPECT_EQ(render->renderedFrames(), before) << "a back-end that draws no pixels gets no frames";
  EXPECT_TRUE(rec->views.empty());

  // A screenshot's last frame: its back-end takes over and gets the whole frame.
  struct PixelRecorder final : RecordingRenderer {
    // The one difference from the plain recorder: it claims to draw pixels, so its frame counts as
    // worth preparing.
    bool drawsPixels() const override { return true; }
  };
  auto drawing = std::make_unique<PixelRecorder>();
  // As in SetUp, the pointer is taken before ownership moves to the render system.
  PixelRecorder* shot = drawing.get();
  // Two more than the current count: the next two Ticks pass undrawn and the third is the final
  // frame.
  render->RenderFinalFrameWith(std::move(drawing), engine().frameCount() + 2);
  Tick(2);
  EXPECT_TRUE(shot->views.empty()) << "not before its frame";
  Tick();
  ASSERT_EQ(shot->views.size(), 1u);
  // The box is there although skipping is still on and the frames before were not prepared.
  EXPECT_EQ(shot->views[0].objects, std::vector<std::string>{"Box"});
}

TEST_F(RenderSystemTest, SkippingStopsWhileTheDebugOverlayShows) {
  Make("Box", {0, 1, 0});
  // The recorder draws no pixels, so without the overlay this frame would be skipped as in the
  // test above.
  RenderSystem::Get()->SetSkipUndrawnFrames(true);
  DebugOverlay::SetVisible(true);
  Tick();
  EXPECT_EQ(rec->views.size(), 1u) << "its windows are laid out over several frames";
  // Visibility is static state, not part of the fixture, so the test turns it off again itself.
  DebugOverlay::SetVisible(false);
}

}  // namespace
