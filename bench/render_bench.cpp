// CPU cost of drawing a frame: 300 meshes (shadow casters, 10 materials, 6 meshes) and a
// full-screen UI of 60 elements, with the null back-end and with the GL back-end on an
// offscreen context (SDL's offscreen driver over Mesa llvmpipe). "submit" is the time the
// render system takes to hand the frame over; the GL variants with "Finish" also wait for
// llvmpipe to rasterise it, so they include the (software) GPU time.
//
// allocs/frame counts heap allocations per frame: in steady state the renderer makes none
// (the overlay queue hands over a fresh vector each frame: that one is counted).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/window/Window.h"

#include "bench/AllocationCounter.h"

using namespace engine;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int MESHES = 300;
constexpr int UI_ELEMENTS = 60;

struct Scene300 {
  UiDrawList ui;
  std::shared_ptr<Texture> texture = std::make_shared<Texture>();

  Scene300() {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 9, -14});
    cam->transform()->LookAt(Vec3(0, 0, 6));
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetForward({-0.5f, -1.0f, 0.4f});
    sun->AddComponent<Light>();
    const std::shared_ptr<Mesh> meshes[] = {MakeBoxMesh(),      MakeSphereMesh(),   MakeCapsuleMesh(0.3f, 1.2f),
                                            MakeCylinderMesh(), MakeRoundedBoxMesh(), MakePlaneMesh({1, 1}, 1)};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 10; ++i) materials.push_back(Material::Create("Lit", Color(0.3f + 0.07f * i, 0.6f, 0.9f - 0.06f * i)));
    for (int i = 0; i < MESHES; ++i) {
      GameObject* go = GameObject::Create("Prop");
      go->transform()->SetPosition({static_cast<float>(i % 20) - 9.5f, 0.5f, static_cast<float>(i / 20) * 1.2f});
      go->transform()->SetLocalScale(Vec3(0.6f));
      auto* r = go->AddComponent<MeshRenderer>();
      r->SetMesh(meshes[i % 6]);
      r->SetSharedMaterial(materials[static_cast<size_t>((i * 7) % 10)]);
    }
    // 60 UI elements: panels, icons from a texture, and glyph-sized quads.
    texture->image.width = texture->image.height = 64;
    texture->image.rgba.assign(64 * 64 * 4, 200);
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < UI_ELEMENTS; ++i) {
      const float x = static_cast<float>(i % 6) * 88.0f + 10.0f;
      const float y = static_cast<float>(i / 6) * 94.0f + 10.0f;
      const Vec2 corners[4] = {{x, y}, {x + 80, y}, {x + 80, y + 80}, {x, y + 80}};
      const bool textured = i % 3 == 0;
      const Rect clip = i % 5 == 0 ? Rect{0, 0, WIDTH, HEIGHT * 0.8f} : Rect{};
      ui.AddQuad(textured ? texture.get() : nullptr, corners, uvs, Color(1, 1, 1, 0.9f), clip, i % 3 == 1);
    }
  }
};

void RunFrames(benchmark::State& state, RenderSystem& render, Scene300& scene, bool withUi, GLRenderer* gl, bool finish) {
  for (int i = 0; i < 3; ++i) {  // uploads and first-use work out of the way
    if (withUi) OverlayQueue::Submit(&scene.ui, 0);
    render.RenderFrame();
  }
  if (gl) gl->Finish();
  const long long allocBefore = g_allocations.load();
  for (auto _ : state) {
    if (withUi) OverlayQueue::Submit(&scene.ui, 0);
    render.RenderFrame();
    if (finish && gl) gl->Finish();
  }
  if (gl) gl->Finish();
  const RenderStats& s = render.stats();
  state.counters["draws"] = s.drawCalls;
  state.counters["shadowDraws"] = s.shadowDrawCalls;
  state.counters["uiCommands"] = s.overlayCommands;
  state.counters["allocs/frame"] =
      static_cast<double>(g_allocations.load() - allocBefore) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_Frame_Null(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  Engine engine;
  Screen::SetResolution(WIDTH, HEIGHT);
  Scene300 scene;
  RunFrames(state, *RenderSystem::Get(), scene, state.range(0) != 0, nullptr, false);
}
BENCHMARK(BM_Frame_Null)->ArgName("ui")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void GLFrame(benchmark::State& state, bool finish) {
  Log::SetStderrLevel(LogLevel::Error);
  std::string error;
  auto window = Window::OpenOffscreen(WIDTH, HEIGHT, false, error);
  auto renderer = window ? window->CreateRenderer(error) : nullptr;
  if (!renderer) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  {
    Engine engine;
    Screen::SetResolution(WIDTH, HEIGHT);
    Scene300 scene;
    GLRenderer* gl = renderer.get();
    RenderSystem::Get()->SetRenderer(std::move(renderer));
    RunFrames(state, *RenderSystem::Get(), scene, state.range(0) != 0, gl, finish);
  }
}

void BM_Frame_GL_Submit(benchmark::State& state) { GLFrame(state, false); }
BENCHMARK(BM_Frame_GL_Submit)->ArgName("ui")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Frame_GL_Finish(benchmark::State& state) { GLFrame(state, true); }
BENCHMARK(BM_Frame_GL_Finish)->ArgName("ui")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
