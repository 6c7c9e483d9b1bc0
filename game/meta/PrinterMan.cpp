/*
 * Drives one worker through a repeating coroutine: WorkLoop waits, has PrinterPlace::Collect send
 * the table's sheets over, then awaits MovePoints and MoveToPrinter in turn. Each sheet that lands
 * calls OnGetPaper, which raises _counter and _currentPos, and MovePoints later divides that count
 * among the active points. The sheets in his hands are his own pooled objects in _list, separate
 * from the table's, and are hidden and shown again from round to round. The tasks are started with
 * a DisableToken, and OnEnable starts the loop afresh.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/PrinterMan.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/meta/MetaPaperStack.h"
#include "game/meta/PrinterPaper.h"
#include "game/meta/PrinterPlace.h"
#include "game/meta/PrinterSetPaperPoint.h"

namespace game {

namespace {
constexpr float MIN_WALK_LIMIT = 5.0f;  // seconds; a walk gives up after this plus thrice its straight time
float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

void PrinterMan::VisitFields(engine::FieldVisitor& v) {
  v("collectPoint", _collectPoint);
  v("paperPrefab", _paperPrefab);
  v("zone", _zone);
}

void PrinterMan::Awake() {
  Worker::Awake();
  _agent = GetComponent<engine::NavMeshAgent>();
  _currentPos = engine::Vec3(0.0f);
  _printerPlace = gameObject()->GetComponentInParent<PrinterPlace>(true);
  _startPosition = transform()->position();
  _path.clear();
  if (engine::Transform* zone = _zone.get()) {
    std::vector<PrinterSetPaperPoint*> points = zone->gameObject()->GetComponentsInChildren<PrinterSetPaperPoint>(true);
    const engine::Vec3 from = _startPosition;
    // Squared distances order the points just as true distances would; the stable sort keeps
    // equally distant points in the order they were found.
    std::stable_sort(points.begin(), points.end(), [&](PrinterSetPaperPoint* a, PrinterSetPaperPoint* b) {
      const engine::Vec3 da = a->transform()->position() - from, db = b->transform()->position() - from;
      return glm::dot(da, da) < glm::dot(db, db);
    });
    for (PrinterSetPaperPoint* p : points) _path.emplace_back(p);
  } else {
    engine::Log::Warning("PrinterMan '{}': no zone of drop points to serve", gameObject()->path());
  }
}

void PrinterMan::OnEnable() { StartMove(true); }

void PrinterMan::StartMove(bool firstStart) { engine::RunTask(WorkLoop(firstStart), engine::DisableToken(*this)); }

std::vector<engine::Ref<PrinterSetPaperPoint>> PrinterMan::ActivePoints() const {
  std::vector<engine::Ref<PrinterSetPaperPoint>> active;
  for (const auto& p : _path)
    if (p && p->gameObject()->activeInHierarchy()) active.push_back(p);
  return active;
}

engine::Task PrinterMan::WorkLoop(bool firstStart) {
  for (;;) {
    if (firstStart) co_await engine::Delay(FIRST_WAIT);
    firstStart = true;
    _counter = 0;
    _currentPos = engine::Vec3(0.0f);
    // Unless a collection is already running, this ends after the last sheet has landed, so
    // _counter is complete when MovePoints reads it.
    if (PrinterPlace* place = _printerPlace.get()) co_await place->Collect(this);
    // Active points are looked up anew each round, so a point that has since become active is
    // served from the next round on.
    co_await MovePoints(ActivePoints());
    co_await MoveToPrinter();
    ++_rounds;
  }
}

// Callers get no result: after a refused or timed-out walk, MovePoints hands out from where he
// stands.
engine::Task PrinterMan::WalkTo(engine::Vec3 target, const char* runTrigger) {
  engine::NavMeshAgent* agent = _agent.get();
  if (!agent || !agent->SetDestination(target)) {
    engine::Log::Warning("PrinterMan '{}': cannot walk to ({:.1f}, {:.1f}, {:.1f})", gameObject()->path(), target.x,
                         target.y, target.z);
    co_return;
  }
  while (agent->pathPending()) co_await engine::NextFrame();
  Trigger(runTrigger);
  // A walk that cannot end (blocked by the crowd, a point just off the mesh) gives up in time.
  const float straight = FlatDistance(transform()->position(), target) / std::max(0.1f, agent->speed);
  // 6 metres at speed 3 is 2 seconds straight, so he gives up after 5 + 3 * 2 = 11 seconds.
  const double giveUp = engine::Time::time() + MIN_WALK_LIMIT + 3.0f * straight;
  while (FlatDistance(transform()->position(), target) > agent->stoppingDistance + ARRIVAL_SLACK &&
         engine::Time::time() < giveUp)
    co_await engine::NextFrame();
  co_await FaceForward();
  Trigger("Idle");
}

engine::Task PrinterMan::FaceForward() {
  const engine::Quat forward = engine::LookRotation(engine::VEC3_FORWARD);
  // q and -q are the same rotation, hence the absolute value; the loop ends within about 0.16
  // degrees of facing +z.
  while (std::fabs(glm::dot(transform()->rotation(), forward)) <= 0.999999f) {
    transform()->SetRotation(engine::RotateTowards(transform()->rotation(), forward, FACE_RATE * engine::Time::deltaTime()));
    co_await engine::NextFrame();
  }
}

engine::Task PrinterMan::MovePoints(std::vector<engine::Ref<PrinterSetPaperPoint>> activePoints) {
  const int n = _counter;
  const int k = static_cast<int>(activePoints.size());
  // Integer division: 60 sheets over 7 points give 8 each, handed out from index 59 down to 4, and
  // sheets 0 to 3 stay in his hands.
  const int each = k > 0 ? n / k : 0;
  int next = n - 1;
  for (const auto& ref : activePoints) {
    PrinterSetPaperPoint* point = ref.get();
    if (!point) continue;
    co_await WalkTo(point->transform()->position(), "Run_Paper");
    for (int i = 0; i < each && next >= 0; ++i) {
      // The point is tested again because it may have been destroyed while he walked or waited a
      // frame.
      if (next < static_cast<int>(_list.size()) && ref)
        if (PrinterPaper* sheet = _list[static_cast<size_t>(next)].get()) sheet->MoveToStack(ref->PaperStack());
      --next;
      co_await engine::NextFrame();
    }
    co_await engine::Delay(HAND_OUT_PAUSE);
  }
}

engine::Task PrinterMan::MoveToPrinter() { co_await WalkTo(_startPosition, "Run"); }

void PrinterMan::OnGetPaper() {
  engine::Transform* hands = _collectPoint.get();
  if (!hands) return;
  PrinterPaper* sheet = nullptr;
  // _counter is the slot of the next sheet: one kept from an earlier round is reused, and a new
  // one is spawned when the slot is empty or past the end.
  if (_counter < static_cast<int>(_list.size()) && _list[static_cast<size_t>(_counter)]) {
    sheet = _list[static_cast<size_t>(_counter)].get();
  } else {
    engine::GameObject* made = engine::PrefabLibrary::Spawn(_paperPrefab, hands);
    sheet = made ? made->GetComponent<PrinterPaper>() : nullptr;
    if (!sheet) return;
    if (_counter < static_cast<int>(_list.size())) _list[static_cast<size_t>(_counter)] = sheet;
    else _list.emplace_back(sheet);
  }
  sheet->gameObject()->SetActive(true);
  // Set anew each time, because MoveToStack flew the sheet away from his hands.
  sheet->transform()->SetLocalPosition(_currentPos);
  sheet->transform()->SetLocalRotation(engine::QuatFromEuler({0, engine::Random::Range(-95.0f, -85.0f), 0}));
  _currentPos.y += UpOffset;
  ++_counter;
}

engine::Vec3 PrinterMan::CurrentPos() const {
  engine::Transform* hands = _collectPoint.get();
  return hands ? hands->TransformPoint(_currentPos) : transform()->position();
}

int PrinterMan::SheetsInHands() const {
  int shown = 0;
  for (const auto& s : _list)
    if (s && s->gameObject()->activeInHierarchy()) ++shown;
  return shown;
}

void PrinterMan::Update() {
  // Development aid: with the debug overlay open, space makes him collect at once.
  if (engine::DebugOverlay::visible() && engine::Input::GetKeyDown(engine::KeyCode::Space))
    if (PrinterPlace* place = _printerPlace.get()) engine::RunTask(place->Collect(this), engine::DisableToken(*this));
}

PLIMSETT_REGISTER_COMPONENT(PrinterMan)

}  // namespace game
