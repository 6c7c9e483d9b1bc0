#pragma once
// The identifier and the fades of a panel object. The panel's content lives in other
// components on the same object or below it.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "game/ui/IPanel.h"
#include "game/ui/PanelId.h"

namespace game {

class Panel : public engine::Component, public IPanel {
  PLIMSETT_COMPONENT(Panel)

 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds, scaled time

  int Id() const override { return static_cast<int>(_id); }
  bool ReleaseOnDestroy() const override { return _releaseOnDestroy; }
  void SetReleaseOnDestroy(bool release) override { _releaseOnDestroy = release; }
  engine::Event<IPanel&>& OnDestroyInvoke() override { return _onDestroyInvoke; }
  engine::Task Show() override;
  engine::Task Hide() override;
  engine::Component& PanelComponent() override { return *this; }
  using engine::Component::GetComponent;

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Task FadeIn();
  engine::Task FadeOut();
  void StartFade(engine::Task fade);

  PanelId _id = PanelId::StartPanel;
  engine::TaskHandle _fadeSequence;
  bool _releaseOnDestroy = false;
  engine::Event<IPanel&> _onDestroyInvoke;
};

}  // namespace game
