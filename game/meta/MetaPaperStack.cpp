/*
 * Sheets are pooled: taking one only hides its object, and adding one shows the hidden object at
 * that height again or spawns a new one past the end of the pool. _counter divides _list into
 * shown sheets below it and hidden ones from it on. Taking the last sheet starts Regenerate, which
 * shows the pool again from the bottom, and until it ends _regenerating makes AddPaper and
 * RemovePaper return early.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaPaperStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/PrefabLibrary.h"

namespace game {

namespace {
constexpr float AUTO_REMOVE_SECONDS = 1.0f;
}

void MetaPaperStack::VisitFields(engine::FieldVisitor& v) {
  v("sheetPrefab", _sheetPrefab);
  v("autoRemovePaper", _autoRemovePaper);
}

engine::Transform* MetaPaperStack::NewSheet(int index) {
  engine::GameObject* sheet = engine::PrefabLibrary::Spawn(_sheetPrefab, transform());
  if (!sheet) return nullptr;
  engine::Transform* t = sheet->transform();
  // Height follows from the index: sheet 7 lies 0.07 above the base.
  t->SetPosition({_position.x, _position.y + static_cast<float>(index) * UpOffset, _position.z});
  t->SetRotation(engine::QuatFromEuler({0, engine::Random::Range(35.0f, 45.0f), 0}));
  _list.emplace_back(t);
  return t;
}

void MetaPaperStack::Start() {
  _position = transform()->position();
  for (int i = 0; i < StartPaperCount; ++i) NewSheet(i);
  _counter = StartPaperCount;
  if (_autoRemovePaper) _removal = engine::StartSequence(*this, AutoRemove());
}

engine::Task MetaPaperStack::AutoRemove() {
  while (true) {
    co_await engine::Delay(AUTO_REMOVE_SECONDS);
    RemovePaper();
  }
}

void MetaPaperStack::OnDisable() {
  // A refill cut short by the desk being hidden completes at once.
  if (!_regenerating) return;
  _regenerating = false;
  for (auto& sheet : _list)
    if (sheet) sheet->gameObject()->SetActive(true);
  // Must match the sheets just shown, as the refill may have counted only some of them.
  _counter = static_cast<int>(_list.size());
}

// While the pile refills, sheets neither come nor go: the refill owns the count.
void MetaPaperStack::AddPaper() {
  if (_counter >= MaxPaperCount || _regenerating) return;
  if (_counter < static_cast<int>(_list.size()) && _list[static_cast<size_t>(_counter)]) {
    _list[static_cast<size_t>(_counter)]->gameObject()->SetActive(true);
  } else if (!NewSheet(_counter)) {
    return;
  }
  ++_counter;
}

void MetaPaperStack::RemovePaper() {
  if (_counter <= 0 || _regenerating) return;
  // Start counts 30 sheets even if some failed to spawn. With 28 in the list, a count of 30 drops
  // to 28 here, before it is used as an index.
  _counter = std::min(_counter, static_cast<int>(_list.size()));
  if (_counter == 0) return;
  if (auto& top = _list[static_cast<size_t>(_counter - 1)]) top->gameObject()->SetActive(false);
  --_counter;
  if (_counter == 0) engine::StartSequence(*this, Regenerate());
}

engine::Task MetaPaperStack::Regenerate() {
  _regenerating = true;
  // Refills to the pool's size, not to StartPaperCount: a pile that once grew to 42 comes back
  // with 42.
  for (auto& sheet : _list) {
    if (sheet) sheet->gameObject()->SetActive(true);
    co_await engine::NextFrame();
    ++_counter;
  }
  _regenerating = false;
  if (_autoRemovePaper) {
    // A fresh loop gives the full pile a whole second before its first sheet goes, wherever the
    // old loop was in its delay.
    engine::StopSequence(_removal);
    _removal = engine::StartSequence(*this, AutoRemove());
  }
}

PLIMSETT_REGISTER_COMPONENT(MetaPaperStack)

}  // namespace game
