#pragma once
// The printer room's runner: in an endless round he takes every sheet off the printer's
// table, walks to each active drop point of his zone (nearest to the printer first), hands
// the sheets out evenly to the desks' piles, and walks back. A drop point inside a place's
// bought view counts once that place is bought. Disabling him ends the round silently;
// enabling him starts a new one.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/meta/Worker.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class PrinterPaper;
class PrinterPlace;
class PrinterSetPaperPoint;

class PrinterMan : public Worker {
  PLIMSETT_COMPONENT(PrinterMan)

 public:
  static constexpr float UpOffset = 0.01f;          // metres per sheet in his hands
  static constexpr float FIRST_WAIT = 0.5f;         // seconds at the printer before a round
  static constexpr float HAND_OUT_PAUSE = 0.5f;     // seconds at each desk
  static constexpr float ARRIVAL_SLACK = 0.15f;     // metres beyond the stopping distance that count as there
  static constexpr float FACE_RATE = 360.0f;        // degrees per second turning to face +z

  void ChooseAnimation() override {}
  // One round (the rounds follow each other by themselves).
  void StartMove(bool firstStart);
  engine::Task MoveToPrinter();
  engine::Task MovePoints(std::vector<engine::Ref<PrinterSetPaperPoint>> activePoints);
  // A sheet from the table has landed in his hands.
  void OnGetPaper();
  engine::Transform* GetCollectPoint() const { return _collectPoint.get(); }
  // Where the next sheet lands, in world space.
  engine::Vec3 CurrentPos() const;

  int Counter() const { return _counter; }
  int SheetsInHands() const;
  const std::vector<engine::Ref<PrinterSetPaperPoint>>& Path() const { return _path; }
  std::vector<engine::Ref<PrinterSetPaperPoint>> ActivePoints() const;
  int Rounds() const { return _rounds; }
  engine::Transform* Zone() const { return _zone.get(); }
  const std::string& PaperPrefab() const { return _paperPrefab; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Task WorkLoop(bool firstStart);
  engine::Task WalkTo(engine::Vec3 target, const char* runTrigger);
  engine::Task FaceForward();

  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<engine::Transform> _collectPoint;
  std::string _paperPrefab = "Meta/PrinterSheet";
  engine::Ref<engine::Transform> _zone;
  std::vector<engine::Ref<PrinterSetPaperPoint>> _path;
  engine::Vec3 _startPosition{0, 0, 0};
  int _counter = 0;
  std::vector<engine::Ref<PrinterPaper>> _list;
  engine::Vec3 _currentPos{0, 0, 0};
  engine::Ref<PrinterPlace> _printerPlace;
  int _rounds = 0;
};

}  // namespace game
