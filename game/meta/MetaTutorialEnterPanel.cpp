/*
 * Passes a click on the button to the MetaTutorial found among its parents, whose OnLoadMetaScene
 * starts the scene load and ignores clicks while one is running.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaTutorialEnterPanel.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/ui/Button.h"
#include "game/meta/MetaTutorial.h"

namespace game {

void MetaTutorialEnterPanel::VisitFields(engine::FieldVisitor& v) { v("openMetaButton", _openMetaButton); }

void MetaTutorialEnterPanel::Start() {
  _tutorial = gameObject()->GetComponentInParent<MetaTutorial>(true);
  if (_openMetaButton) _click = _openMetaButton->onClick.Subscribe([this] { OpenMeta(); });
}

void MetaTutorialEnterPanel::OnDestroy() {
  // The handler captures this, so it must not outlive the panel.
  if (_openMetaButton && _click) _openMetaButton->onClick.Unsubscribe(_click);
}

void MetaTutorialEnterPanel::OpenMeta() {
  if (_tutorial) _tutorial->OnLoadMetaScene();
}

PLIMSETT_REGISTER_COMPONENT(MetaTutorialEnterPanel)

}  // namespace game
