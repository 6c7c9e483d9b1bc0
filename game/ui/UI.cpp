/*
 * Opens panels by id and keeps the stack, the history and the known panels in step. Open records
 * the id, starts hiding the top panel, then looks for the wanted one on the stack, next in
 * _panels, and last copies a template prefab. ShowPanel switches the object on, passes it data and
 * starts Show, while Hiding plays the way out and destroys panels that carry IDestroyable. A
 * destroyed panel's entry may stay in the lists, reading as null, so loops over them test each
 * entry.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/UI.h"

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "game/ui/IDataConsumer.h"
#include "game/ui/IDataProvider.h"
#include "game/ui/IDestroyable.h"

namespace game {

void UI::VisitFields(engine::FieldVisitor& v) {
  v("_initPanelId", _initPanelId);
  v("_maxCountHistory", _maxCountHistory);
  v("_canvasPanels", _canvasPanels);
  v("_templatePanels", _templatePanels);
}

void UI::Awake() {
  if (!engine::SingletonAwake(this, _instance)) return;
  _stack.clear();
  _panels.clear();
  _history.clear();
  for (const auto& object : _canvasPanels) {
    if (!object || object->isDestroyRequested()) continue;  // removed by the scene (the unused win panel)
    if (auto* panel = object->GetComponent<IPanel>()) _panels.push_back(RefOf(*panel));
  }
  Open(_initPanelId);
}

// Entries of destroyed panels are passed over, so this is the topmost living panel, not simply the
// last entry.
int UI::CurrentPanelId() const {
  for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
    if (IPanel* p = it->get()) return p->Id();
  return 0;
}

// With a limit of 2, opening 1, 2 and 3 leaves 2 and 3, and the front is 2. After a single Open
// the front is the current panel itself.
int UI::GetPreviousPanelId() const { return _history.empty() ? 0 : _history.front(); }

std::vector<int> UI::StackIds() const {
  std::vector<int> ids;
  for (const auto& r : _stack)
    if (IPanel* p = r.get()) ids.push_back(p->Id());
  return ids;
}

bool UI::HasPanel(int id) const {
  for (const auto& r : _panels)
    if (IPanel* p = r.get(); p && p->Id() == id) return true;
  for (const auto& name : _templatePanels) {
    // The id is read from the prefab's own component, so asking makes no copy.
    engine::GameObject* tmpl = engine::PrefabLibrary::Get(name);
    auto* panel = tmpl ? tmpl->GetComponent<IPanel>() : nullptr;
    if (panel && panel->Id() == id) return true;
  }
  return false;
}

// Reopens the nearest living panel below the current one: with 1, 2, 3 stacked it calls Open(2),
// which leaves 1, 2. With nothing below, it does nothing.
void UI::Back() {
  const int current = CurrentPanelId();
  for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) {
    IPanel* p = it->get();
    if (p && p->Id() != current) {
      Open(p->Id());
      // Open changes _stack and so invalidates the iterator; the loop must end here.
      return;
    }
  }
}

void UI::HideTopIfOther(int id) {
  if (_stack.empty()) return;
  IPanel* top = _stack.back().get();
  if (top && top->Id() != id) engine::StartSequence(*this, Hiding(_stack.back()));
}

void UI::Open(int id, const IDataProvider* dataProvider) {
  _history.push_back(id);
  while (static_cast<int>(_history.size()) > std::max(_maxCountHistory, 1)) _history.pop_front();
  // This comes before the stack is unwound, while the panel being left is still at its back.
  HideTopIfOther(id);

  IPanel* found = nullptr;
  bool onStack = false;
  for (const auto& r : _stack)
    if (IPanel* p = r.get(); p && p->Id() == id) onStack = true;
  if (onStack) {
    // Reopening a stacked panel drops what lies above it: with 1, 2, 3 stacked, Open(1) pops all
    // three and the push below leaves just 1.
    while (!_stack.empty()) {
      PanelRef popped = _stack.back();
      _stack.pop_back();
      if (IPanel* p = popped.get(); p && p->Id() == id) {
        found = p;
        break;
      }
    }
  } else {
    for (const auto& r : _panels)
      if (IPanel* p = r.get(); p && p->Id() == id) {
        found = p;
        break;
      }
  }

  if (found) {
    _stack.push_back(RefOf(*found));
    ShowPanel(*found, dataProvider);
  } else if (IPanel* created = CreateFromTemplate(id)) {
    HideTopIfOther(id);
    // Once listed, the copy is found by a later Open instead of being made again, unless Hiding
    // has taken it out.
    _panels.push_back(RefOf(*created));
    _stack.push_back(RefOf(*created));
    ShowPanel(*created, dataProvider);
  }
  OnPanelChanged.Raise(id);
}

void UI::ShowPanel(IPanel& panel, const IDataProvider* dataProvider) {
  engine::Component& component = panel.PanelComponent();
  // The object is active and has its data before Show is called.
  if (!component.gameObject()->activeSelf()) component.gameObject()->SetActive(true);
  if (dataProvider)
    if (auto* consumer = panel.GetComponent<IDataConsumer>()) consumer->SetData(*dataProvider);
  engine::StartSequence(component, panel.Show());
}

IPanel* UI::CreateFromTemplate(int id) {
  for (const auto& name : _templatePanels) {
    engine::GameObject* tmpl = engine::PrefabLibrary::Get(name);
    if (!tmpl) continue;
    auto* panel = tmpl->GetComponent<IPanel>();
    if (!panel || panel->Id() != id) continue;
    engine::GameObject* copy = engine::Instantiate(*tmpl, transform());
    return copy ? copy->GetComponent<IPanel>() : nullptr;
  }
  return nullptr;
}

// The panel enters neither stack, history nor _panels and raises no OnPanelChanged, so Back and
// Open never lead to it.
void UI::CreateSinglePanel(int id, const IDataProvider* dataProvider) {
  if (IPanel* created = CreateFromTemplate(id)) ShowPanel(*created, dataProvider);
}

// The reference is taken by value: the coroutine keeps its own copy when Open pops the stack entry
// during the hide.
engine::Task UI::Hiding(PanelRef ref) {
  IPanel* panel = ref.get();
  if (!panel || !panel->PanelComponent().gameObject()->activeSelf()) co_return;
  const bool destroyable = panel->GetComponent<IDestroyable>() != nullptr;
  // Removed before the hide plays, so that a search of _panels cannot pick a panel about to be
  // destroyed.
  if (destroyable)
    std::erase_if(_panels, [&](const PanelRef& r) { return r.component == ref.component; });
  co_await panel->Hide();
  // The panel may have been destroyed during the wait, so the pointer is read afresh.
  panel = ref.get();
  if (destroyable && panel) {
    if (auto* d = panel->GetComponent<IDestroyable>()) d->Destroy();
    if (ref.component) engine::Destroy(ref.component->gameObject());
  }
}

void UI::OnDumpState(nlohmann::json& out) const {
  out["panels"] = {{"current", CurrentPanelId()}, {"stack", StackIds()},
                   {"history", std::vector<int>(_history.begin(), _history.end())}};
}

namespace {
// Adds the panel stack to --dump-state.
class PanelStateDump final : public engine::EngineSystem {
 public:
  const char* SystemName() const override { return "Panels"; }
  void OnDumpState(nlohmann::json& state) override {
    if (UI* ui = UI::Instance()) ui->OnDumpState(state);
  }
};
}  // namespace

PLIMSETT_REGISTER_SYSTEM(PanelStateDump, 950)

PLIMSETT_REGISTER_COMPONENT(UI)

}  // namespace game
