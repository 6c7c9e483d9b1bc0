#pragma once
// A one-line text entry. A click selects it and it takes the keyboard: typed text is appended
// (filtered by contentType, cut at characterLimit), Backspace deletes the last character,
// Return or a press elsewhere ends the edit (onEndEdit), Escape ends it too. The text shows in
// textComponent with a blinking caret; the placeholder shows while the text is empty.

#include <string>

#include "engine/data/RefField.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
  PLIMSETT_COMPONENT(InputField)

 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;       // characters; 0 = no limit
  float caretBlinkRate = 0.85f;  // blinks per second
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return _text; }
  // Replaces the text (filtered and cut like typed text) and raises onValueChanged.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

  // Reads this frame's keyboard while focused; the UI calls it after pointer events.
  void ProcessKeyboard();

 protected:
  void OnUiDisable() override;

 private:
  std::string Filter(const std::string& typed, const std::string& current) const;
  void Assign(const std::string& text, bool notify);
  void Refresh();

  std::string _text;
  bool _focused = false;
  double _focusTime = 0;
};

}  // namespace engine::ui

PLIMSETT_ENUM_NAMES(engine::ui::ContentType, {engine::ui::ContentType::Standard, "Standard"},
                    {engine::ui::ContentType::IntegerNumber, "IntegerNumber"},
                    {engine::ui::ContentType::DecimalNumber, "DecimalNumber"},
                    {engine::ui::ContentType::Alphanumeric, "Alphanumeric"})
