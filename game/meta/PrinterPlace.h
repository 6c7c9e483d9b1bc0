#pragma once
// A printer room's output table. The printer drops batches of five sheets onto it, one pile
// per table point in turn; the printer man takes every sheet at once. A print that arrives
// while he is collecting is lost.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace game {

class PrinterMan;
class PrinterPaper;

class PrinterPlace : public engine::Component {
  PLIMSETT_COMPONENT(PrinterPlace)

 public:
  static constexpr float UpOffset = 0.02f;  // metres per sheet on the table
  static constexpr int StartPaperCount = 60;
  static constexpr int PrintBatch = 5;
  static constexpr float CollectTail = 0.51f;  // seconds: the last sheet's flight plus a frame

  // One print of five sheets from `spawnPointPosition`.
  void MovePaper(engine::Transform* spawnPointPosition);
  // Hands every sheet on the table to `printerMan`; ends once they have all landed.
  engine::Task Collect(PrinterMan* printerMan);
  engine::Vec3 GetPoint();
  engine::Vec3 GetNextPoint();

  int Counter() const { return _counter; }
  int ShownSheets() const;
  bool IsCollecting() const { return _isCollected; }
  int TablePointCount() const;
  const std::string& PaperPrefab() const { return _paperPrefab; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  PrinterPaper* SheetAt(int index, engine::Transform* parent);
  engine::Transform* TablePoint(int index) const;
  float FirstHeight() const;

  std::string _paperPrefab = "Meta/PrinterSheet";
  std::vector<engine::Ref<engine::Transform>> _tablePoints;
  int _counter = 0;
  int _counterPoint = 0;
  float _currentY = 0.0f;
  std::vector<engine::Ref<PrinterPaper>> _list;
  bool _isCollected = false;
};

}  // namespace game
