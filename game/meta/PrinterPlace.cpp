/*
 * Keeps a pool of sheets in _list and lays them on the table points. _counter is the next free
 * slot, _counterPoint the pile being filled and _currentY the height of the next sheet. Start
 * fills the table sheet by sheet across the points, MovePaper adds a batch to one pile, and
 * Collect sends the shown sheets to the PrinterMan and resets those three values. _isCollected
 * shuts out MovePaper and a second Collect until the flights are over.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/PrinterPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "game/meta/PrinterMan.h"
#include "game/meta/PrinterPaper.h"

namespace game {

void PrinterPlace::VisitFields(engine::FieldVisitor& v) {
  v("paperPrefab", _paperPrefab);
  v("tablePoints", _tablePoints);
}

engine::Transform* PrinterPlace::TablePoint(int index) const {
  if (index < 0 || index >= static_cast<int>(_tablePoints.size())) return nullptr;
  return _tablePoints[static_cast<size_t>(index)].get();
}

int PrinterPlace::TablePointCount() const {
  int n = 0;
  for (const auto& p : _tablePoints)
    if (p) ++n;
  return n;
}

float PrinterPlace::FirstHeight() const {
  engine::Transform* first = TablePoint(0);
  return first ? first->position().y : transform()->position().y;
}

void PrinterPlace::Start() {
  if (_tablePoints.empty()) {
    engine::Log::Error("PrinterPlace '{}': no table points to put prints on", gameObject()->path());
    return;
  }
  _currentY = FirstHeight();
  for (int i = 0; i < StartPaperCount; ++i) {
    // Read before GetNextPoint, which moves _counterPoint on to the next pile.
    engine::Transform* point = TablePoint(_counterPoint);
    const engine::Vec3 at = GetNextPoint();
    if (PrinterPaper* sheet = SheetAt(i, point)) {
      sheet->transform()->SetPosition(at);
      sheet->transform()->SetRotation(engine::QuatFromEuler({0, engine::Random::Range(-5.0f, 5.0f), 0}));
    }
  }
  _counter = StartPaperCount;
}

PrinterPaper* PrinterPlace::SheetAt(int index, engine::Transform* parent) {
  // A sheet from an earlier filling is shown again, so spawning happens only for empty or new
  // slots.
  if (index < static_cast<int>(_list.size()) && _list[static_cast<size_t>(index)]) {
    PrinterPaper* sheet = _list[static_cast<size_t>(index)].get();
    sheet->gameObject()->SetActive(true);
    return sheet;
  }
  engine::GameObject* made = engine::PrefabLibrary::Spawn(_paperPrefab, parent ? parent : transform());
  PrinterPaper* sheet = made ? made->GetComponent<PrinterPaper>() : nullptr;
  if (!sheet) return nullptr;
  if (index < static_cast<int>(_list.size())) _list[static_cast<size_t>(index)] = sheet;
  else _list.emplace_back(sheet);
  return sheet;
}

engine::Vec3 PrinterPlace::GetNextPoint() {
  engine::Transform* point = TablePoint(_counterPoint);
  const engine::Vec3 p = point ? point->position() : transform()->position();
  const engine::Vec3 at(p.x, _currentY, p.z);
  // A layer is finished once each point has a sheet: with 4 points, the 60 starting sheets make 15
  // layers and raise the height by 0.30 metres.
  if (++_counterPoint >= static_cast<int>(_tablePoints.size())) {
    _counterPoint = 0;
    _currentY += UpOffset;
  }
  return at;
}

engine::Vec3 PrinterPlace::GetPoint() {
  engine::Transform* point = TablePoint(_counterPoint);
  const engine::Vec3 p = point ? point->position() : transform()->position();
  const engine::Vec3 at(p.x, _currentY, p.z);
  _currentY += UpOffset;
  return at;
}

void PrinterPlace::MovePaper(engine::Transform* spawnPointPosition) {
  if (_isCollected || _tablePoints.empty() || !spawnPointPosition) return;
  for (int i = 0; i < PrintBatch; ++i) {
    PrinterPaper* sheet = SheetAt(_counter, TablePoint(_counterPoint));
    if (!sheet) return;
    sheet->transform()->SetPositionAndRotation(spawnPointPosition->position(), spawnPointPosition->rotation());
    sheet->MoveToPoint(GetPoint());
    ++_counter;
  }
  if (++_counterPoint < static_cast<int>(_tablePoints.size())) {
    // The five GetPoint calls raised the height by 0.10; taking it back lets the next pile start
    // at the same level. After the last point the rise is kept, so the next batch goes on top.
    _currentY -= UpOffset * PrintBatch;
  } else {
    _counterPoint = 0;
  }
}

int PrinterPlace::ShownSheets() const {
  int shown = 0;
  for (const auto& s : _list)
    if (s && s->gameObject()->activeInHierarchy()) ++shown;
  return shown;
}

engine::Task PrinterPlace::Collect(PrinterMan* printerMan) {
  if (_isCollected) co_return;
  _isCollected = true;
  engine::Ref<PrinterMan> man(printerMan);
  // From the last slot down, one sheet a frame, so the top of the piles leaves first.
  for (int i = _counter - 1; i >= 0; --i) {
    if (i >= static_cast<int>(_list.size())) continue;
    PrinterPaper* sheet = _list[static_cast<size_t>(i)].get();
    if (!sheet || !sheet->gameObject()->activeInHierarchy()) continue;
    sheet->Collect(man.get());
    co_await engine::NextFrame();
  }
  _currentY = FirstHeight();
  _counter = 0;
  _counterPoint = 0;
  co_await engine::Delay(CollectTail);
  // Released only after the tail: a new print would otherwise take slots whose sheets are still
  // flying, and their landing would hide it.
  _isCollected = false;
}

PLIMSETT_REGISTER_COMPONENT(PrinterPlace)

}  // namespace game
