#pragma once
// A pile of paper on a desk: workers take sheets off it, the printer man brings sheets to it,
// and some piles lose a sheet every second by themselves. An empty pile refills at once, a
// sheet a frame. Decoration only: it pays nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace game {

class MetaPaperStack : public engine::Component {
  PLIMSETT_COMPONENT(MetaPaperStack)

 public:
  static constexpr float UpOffset = 0.01f;  // metres per sheet
  static constexpr int StartPaperCount = 30;
  static constexpr int MaxPaperCount = 50;

  void AddPaper();
  void RemovePaper();
  // The pile's base, where delivered sheets fly to.
  engine::Vec3 CurrentPos() const { return _position; }
  int Count() const { return _counter; }
  int PoolSize() const { return static_cast<int>(_list.size()); }
  const std::string& SheetPrefab() const { return _sheetPrefab; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Transform* NewSheet(int index);
  engine::Task AutoRemove();
  engine::Task Regenerate();

  std::string _sheetPrefab = "Meta/Sheet";
  bool _autoRemovePaper = false;
  std::vector<engine::Ref<engine::Transform>> _list;  // bottom first
  int _counter = 0;
  engine::Vec3 _position{0, 0, 0};
  engine::TaskHandle _removal;
  bool _regenerating = false;
};

}  // namespace game
