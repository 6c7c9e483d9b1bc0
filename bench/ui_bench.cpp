// CPU cost of the UI per frame on a full-screen interface of 60 graphics (a HUD with coin
// and bucks counters and a level progress strip, a store panel with a title, a masked grid of
// priced cells in a scroll view, and three buttons): fitting canvases, the layout pass, the
// walk and building the draw list, with the glyph atlas and meshes warm. Variants:
//   static      nothing changes between frames (meshes are reused)
//   counters    three labels show a new number every frame and a bar fills (meshes rebuilt)
//   dispatch    the pointer moves over the panel (hits and enter/exit) each frame
//   tick        a whole headless engine frame (null renderer) with that interface on screen
//   GL          a whole engine frame drawn by the GL back-end on an offscreen context (540x960);
//               "Finish" also waits for Mesa's software rasteriser
// allocs/frame counts heap allocations per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/BenchEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include "bench/AllocationCounter.h"

using namespace engine;
using namespace engine::ui;
namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

RectTransform* Rect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 position) {
  auto* go = GameObject::Create(name, parent);
  auto* rt = go->ReplaceTransform<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Image* AddImage(RectTransform* rt, const char* sprite, Color color = Color::White(), ImageType type = ImageType::Simple) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  if (sprite) img->SetSprite(std::string("sprite:") + sprite);
  img->SetType(type);
  img->SetColor(color);
  return img;
}

Text* AddText(RectTransform* rt, const std::string& s, int size, TextAnchor align = TextAnchor::MiddleCenter) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetBold(true);
  t->SetAlignment(align);
  return t;
}

struct Interface {
  int graphics = 0;
  Text* coins = nullptr;
  Text* bucks = nullptr;
  Text* level = nullptr;
  Image* bar = nullptr;
  RectTransform* panel = nullptr;
};

// Exactly 60 graphics.
Interface Build() {
  Interface ui;
  auto* canvasObject = GameObject::Create("Canvas");
  auto* root = canvasObject->ReplaceTransform<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  int& n = ui.graphics;

  // HUD: 2 counters (pill + icon + number) = 6, level strip (5 dots + 5 numbers) = 10, bar 2.
  for (int i = 0; i < 2; ++i) {
    auto* pill = Rect(i ? "Bucks" : "Coins", root, {i ? 1.0f : 0.0f, 1}, {300, 90}, {i ? -190.0f : 190.0f, -80});
    AddImage(pill, "pill", Color(0, 0, 0, 0.35f), ImageType::Sliced);
    AddImage(Rect("Icon", pill, {0, 0.5f}, {90, 90}, {30, 0}), i ? "bucks" : "coin");
    Text* t = AddText(Rect("Value", pill, {0.5f, 0.5f}, {180, 80}, {30, 0}), "1250", 52);
    (i ? ui.bucks : ui.coins) = t;
    n += 3;
  }
  auto* strip = Rect("Progress", root, {0.5f, 1}, {700, 120}, {0, -220});
  auto* h = strip->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 20;
  h->childAlignment = TextAnchor::MiddleCenter;
  h->childForceExpandWidth = false;
  for (int i = 0; i < 5; ++i) {
    auto* dot = Rect("Dot", strip, {0, 0}, {100, 100}, {0, 0});
    AddImage(dot, i < 2 ? "progress_green" : (i == 2 ? "progress_yellow" : "progress_grey"));
    Text* t = AddText(Rect("Number", dot, {0.5f, 0.5f}, {100, 100}, {0, 0}), std::to_string(10 + i), 44);
    if (i == 2) ui.level = t;
    n += 2;
  }
  auto* barBack = Rect("Bar", root, {0.5f, 1}, {700, 40}, {0, -320});
  AddImage(barBack, "pill", Color(0, 0, 0, 0.3f), ImageType::Sliced);
  ui.bar = AddImage(Rect("Fill", barBack, {0.5f, 0.5f}, {690, 30}, {0, 0}), "white", Color::FromHex(0x5BD16E), ImageType::Filled);
  ui.bar->SetFillMethod(FillMethod::Horizontal);
  n += 2;

  // Store panel: back + title + shadowed title = 3 (the shadow is a mesh effect, not a graphic).
  ui.panel = Rect("Store", root, {0.5f, 0.5f}, {960, 1200}, {0, -60});
  AddImage(ui.panel, "panel", Color::FromHex(0xF2F5FA), ImageType::Sliced);
  Text* title = AddText(Rect("Title", ui.panel, {0.5f, 1}, {800, 120}, {0, -90}), "WEAPONS", 80);
  title->SetColor(Color::FromHex(0x34425E));
  AddImage(Rect("Close", ui.panel, {1, 1}, {110, 110}, {-20, -20}), "close");
  n += 3;
  // Scroll view with a masked 3-column grid of 8 cells: view 1, each cell slot + icon + lock + price = 4.
  auto* view = Rect("View", ui.panel, {0.5f, 0.5f}, {860, 760}, {0, 20});
  AddImage(view, "white", Color(1, 1, 1, 0.0f));
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  auto* content = Rect("Content", view, {0.5f, 1}, {860, 1200}, {0, 0});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->content.Reset(content);
  auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {260, 300};
  grid->spacing = {20, 20};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  n += 1;
  const char* weapons[4] = {"weapon_sword", "weapon_bat", "weapon_hammer", "weapon_axe"};
  for (int i = 0; i < 8; ++i) {
    auto* cell = Rect("Cell", content, {0, 1}, {260, 300}, {0, 0});
    AddImage(cell, "slot", Color::White(), ImageType::Sliced);
    AddImage(Rect("Icon", cell, {0.5f, 0.5f}, {180, 180}, {0, 30}), weapons[i % 4]);
    AddImage(Rect("Lock", cell, {1, 1}, {70, 70}, {-20, -20}), "lock");
    AddText(Rect("Price", cell, {0.5f, 0}, {240, 70}, {0, 45}), std::to_string(500 + 250 * i), 46);
    n += 4;
  }
  // Three buttons (image + label) = 6; the big one carries a shadowed label.
  const char* labels[3] = {"BUY 500", "WATCH", "BACK"};
  for (int i = 0; i < 3; ++i) {
    auto* b = Rect("Button", ui.panel, {0.5f, 0}, {i ? 280.0f : 360.0f, 150}, {(i - 1) * 320.0f, 110});
    AddImage(b, "button", Color::FromHex(i == 1 ? 0xFF9F1C : 0x4CD964), ImageType::Sliced);
    b->gameObject()->AddComponent<Button>();
    Text* t = AddText(Rect("Label", b, {0.5f, 0.5f}, {260, 120}, {0, 6}), labels[i], 50);
    auto* shadow = t->gameObject()->AddComponent<Shadow>();
    shadow->effectDistance = {0, -4};
    n += 2;
  }
  return ui;
}

struct Fixture {
  bench_support::BenchEngine engine;
  Interface ui;
  explicit Fixture(int width = 1080, int height = 1920, std::unique_ptr<Renderer> renderer = nullptr) {
    Screen::SetResolution(width, height);
    if (renderer) RenderSystem::Get()->SetRenderer(std::move(renderer));
    ui = Build();
    for (int i = 0; i < 3; ++i) (*engine).Tick(1.0 / 60.0);  // warm: sprites, glyphs, meshes
  }
};

void Report(benchmark::State& state, const Fixture& f, long long allocations) {
  const auto& lists = UiSystem::Current()->lastDrawLists();
  size_t vertices = 0, commands = 0;
  for (const UiDrawList* l : lists) vertices += l->vertices.size(), commands += l->commands.size();
  state.counters["graphics"] = f.ui.graphics;
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["commands"] = static_cast<double>(commands);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_UiDrawList_Static(benchmark::State& state) {
  Fixture f;
  UiSystem& ui = *UiSystem::Current();
  ui.BuildDrawLists();
  const long long before = g_allocations;
  for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawLists().size());
  Report(state, f, g_allocations - before);
}
BENCHMARK(BM_UiDrawList_Static)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList_Counters(benchmark::State& state) {
  Fixture f;
  UiSystem& ui = *UiSystem::Current();
  int value = 1000;
  ui.BuildDrawLists();
  const long long before = g_allocations;
  for (auto _ : state) {
    ++value;
    f.ui.coins->SetText(std::to_string(value));
    f.ui.bucks->SetText(std::to_string(value * 3));
    f.ui.level->SetText(std::to_string(value % 100));
    f.ui.bar->SetFillAmount(static_cast<float>(value % 100) / 100.0f);
    benchmark::DoNotOptimize(ui.BuildDrawLists().size());
  }
  Report(state, f, g_allocations - before);
}
BENCHMARK(BM_UiDrawList_Counters)->Unit(benchmark::kMicrosecond);

void BM_UiDispatch_PointerMoves(benchmark::State& state) {
  Fixture f;
  UiSystem& ui = *UiSystem::Current();
  Input::InjectPointerDown({540, 900});
  Input::Sample();
  ui.OnInput();
  int i = 0;
  const long long before = g_allocations;
  for (auto _ : state) {
    Input::InjectPointerMove({300.0f + static_cast<float>(i++ % 400), 900});
    Input::Sample();
    ui.OnInput();
  }
  Report(state, f, g_allocations - before);
  Input::InjectPointerUp({540, 900});
}
BENCHMARK(BM_UiDispatch_PointerMoves)->Unit(benchmark::kMicrosecond);

void BM_UiEngineTick(benchmark::State& state) {
  Fixture f;
  int value = 0;
  const long long before = g_allocations;
  for (auto _ : state) {
    f.ui.coins->SetText(std::to_string(++value));
    (*f.engine).Tick(1.0 / 60.0);
  }
  Report(state, f, g_allocations - before);
}
BENCHMARK(BM_UiEngineTick)->Unit(benchmark::kMicrosecond);

void GLTick(benchmark::State& state, bool finish) {
  Log::SetStderrLevel(LogLevel::Error);
  std::string error;
  auto window = Window::OpenOffscreen(540, 960, false, error);
  auto renderer = window ? window->CreateRenderer(error) : nullptr;
  if (!renderer) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  GLRenderer* gl = renderer.get();
  {
    Fixture f(540, 960, std::move(renderer));
    int value = 0;
    gl->Finish();
    const long long before = g_allocations;
    for (auto _ : state) {
      f.ui.coins->SetText(std::to_string(++value));
      (*f.engine).Tick(1.0 / 60.0);
      if (finish) gl->Finish();
    }
    Report(state, f, g_allocations - before);
    state.counters["glCommands"] = RenderSystem::Get()->stats().overlayCommands;
  }
}

void BM_UiEngineTick_GL_Submit(benchmark::State& state) { GLTick(state, false); }
BENCHMARK(BM_UiEngineTick_GL_Submit)->Unit(benchmark::kMicrosecond);

void BM_UiEngineTick_GL_Finish(benchmark::State& state) { GLTick(state, true); }
BENCHMARK(BM_UiEngineTick_GL_Finish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
