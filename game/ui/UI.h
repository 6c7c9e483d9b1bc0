#pragma once
// The panel manager: owns the canvas that holds every panel, keeps the stack of panels the
// user passed through and a short history of opened identifiers, and opens panels by id.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"
#include "game/ui/IPanel.h"

namespace game {

class IDataProvider;

class UI : public engine::Component {
  PLIMSETT_COMPONENT(UI)

 public:
  static UI* Instance() { return _instance.get(); }

  void Open(int id, const IDataProvider* dataProvider = nullptr);
  void Back();
  // The identifier on top of the stack; 0 while the stack is empty.
  int CurrentPanelId() const;
  // The oldest identifier of the history; 0 while the history is empty.
  int GetPreviousPanelId() const;
  void CreateSinglePanel(int id, const IDataProvider* dataProvider = nullptr);
  // Whether a known panel or a template has this identifier.
  bool HasPanel(int id) const;

  engine::Event<int> OnPanelChanged;

  // Identifiers on the stack, bottom first (alive panels only); dumps and tests.
  std::vector<int> StackIds() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDumpState(nlohmann::json& out) const;

 private:
  // A panel known by its component, read as absent once its object is destroyed.
  struct PanelRef {
    engine::Ref<engine::Component> component;
    IPanel* get() const { return component ? dynamic_cast<IPanel*>(component.get()) : nullptr; }
  };
  static PanelRef RefOf(IPanel& panel) { return PanelRef{engine::Ref<engine::Component>(&panel.PanelComponent())}; }

  engine::Task Hiding(PanelRef panel);
  void HideTopIfOther(int id);
  void ShowPanel(IPanel& panel, const IDataProvider* dataProvider);
  IPanel* CreateFromTemplate(int id);

  int _initPanelId = 0;
  int _maxCountHistory = 2;
  std::vector<engine::Ref<engine::GameObject>> _canvasPanels;
  std::vector<std::string> _templatePanels;  // prefab names
  std::vector<PanelRef> _stack;  // back = top
  std::deque<int> _history;
  std::vector<PanelRef> _panels;

  static inline engine::Ref<UI> _instance;
};

}  // namespace game
