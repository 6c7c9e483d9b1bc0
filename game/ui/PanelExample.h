#pragma once
// The framework's minimal panel: shows and hides at once, ignores data, and tells its
// listeners when its object is destroyed.

#include "engine/core/Component.h"
#include "game/ui/IDataConsumer.h"
#include "game/ui/IPanel.h"

namespace game {

class PanelExample : public engine::Component, public IPanel, public IDataConsumer {
  PLIMSETT_COMPONENT(PanelExample)

 public:
  int Id() const override { return _id; }
  bool ReleaseOnDestroy() const override { return _releaseOnDestroy; }
  void SetReleaseOnDestroy(bool release) override { _releaseOnDestroy = release; }
  engine::Event<IPanel&>& OnDestroyInvoke() override { return _onDestroyInvoke; }
  engine::Task Show() override;
  engine::Task Hide() override;
  engine::Component& PanelComponent() override { return *this; }
  using engine::Component::GetComponent;
  void SetData(const IDataProvider&) override {}

  void VisitFields(engine::FieldVisitor& v) override;
  void OnDestroy() override { _onDestroyInvoke.Raise(*this); }

 private:
  int _id = 0;
  bool _releaseOnDestroy = false;
  engine::Event<IPanel&> _onDestroyInvoke;
};

}  // namespace game
