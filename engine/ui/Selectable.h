#pragma once
// Base of the controls the player presses (buttons, toggles, input fields). Shows its state:
// tinted by the colour block (normal, pressed, disabled) on its target graphic and, while
// pressed, drawn slightly smaller (pressedScale), which is drawing only: the element's own
// scale is left to the game's animations.

#include <vector>

#include "engine/data/FieldVisitor.h"
#include "engine/data/RefField.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Graphic;

enum class Transition { None, ColorTint };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds, unscaled
  void VisitFields(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
  }
};

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Pressed, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when left empty
  float pressedScale = 0.94f;  // drawn scale while pressed; 1 turns it off
  float scaleDuration = 0.08f; // seconds, unscaled

  bool interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  // Usable now: interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  bool IsPressed() const { return _pointerDown && _pointerInside; }
  State currentState() const { return _state; }
  float visualScale() const { return _scale; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

  // Moves every enabled selectable's look towards its state; the UI calls it each frame.
  static void UpdateAllTransitions();
  static const std::vector<Selectable*>& enabledSelectables();

 protected:
  void OnUiEnable() override;
  void OnUiDisable() override;
  void ApplyState(bool instant);

 private:
  State ComputeState() const;
  void UpdateTransition();

  bool _interactable = true;
  bool _pointerDown = false;
  bool _pointerInside = false;
  State _state = State::Normal;
  bool _stateShown = false;
  float _scale = 1.0f;
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::Transition, {engine::ui::Transition::None, "None"},
                    {engine::ui::Transition::ColorTint, "ColorTint"})
