/*
 * Edits one line of UTF-8 text from the keyboard and shows it through a Text and a placeholder.
 * Activation only asks EventSystem for the selection; OnSelect and OnDeselect then switch the
 * focus. Both typed and assigned text pass through Filter, and Refresh pushes text, caret and
 * placeholder state to the display before onValueChanged is raised, so handlers find it up to
 * date.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

PLIMSETT_REGISTER_COMPONENT(InputField)

namespace {

// Characters of UTF-8 text (each as its bytes).
std::vector<std::string> SplitCharacters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    // The lead byte gives the length; a stray continuation byte counts as one character.
    size_t len = 1;
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xE0) == 0xC0) len = 2;
    else if ((b & 0xF0) == 0xE0) len = 3;
    else if ((b & 0xF8) == 0xF0) len = 4;
    // A sequence cut off at the end of the text yields the bytes that are left instead of running
    // past it.
    len = std::min(len, s.size() - i);
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

size_t CharacterCount(const std::string& s) { return SplitCharacters(s).size(); }

}  // namespace

// Only the typed part is checked; current is kept as it is and counts towards the limit. With a
// limit of 5, "abc" plus "xyz" gives "abcxy".
std::string InputField::Filter(const std::string& typed, const std::string& current) const {
  std::string out = current;
  size_t count = CharacterCount(current);
  for (const std::string& ch : SplitCharacters(typed)) {
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    const char c = ch[0];
    const bool ascii = ch.size() == 1;
    if (ascii && (c == '\n' || c == '\r' || c == '\t' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) continue;
    bool ok = true;
    switch (contentType) {
      case ContentType::Standard:
        break;
      case ContentType::IntegerNumber:
        // out already holds the characters accepted so far, so a minus passes only in first place:
        // "-1-2" becomes "-12".
        ok = ascii && ((c >= '0' && c <= '9') || (c == '-' && out.empty()));
        break;
      case ContentType::DecimalNumber:
        ok = ascii && ((c >= '0' && c <= '9') || (c == '-' && out.empty()) ||
                       ((c == '.' || c == ',') && out.find('.') == std::string::npos && out.find(',') == std::string::npos));
        break;
      case ContentType::Alphanumeric:
        ok = ascii && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        break;
    }
    if (!ok) continue;
    out += ch;
    ++count;
  }
  return out;
}

void InputField::Assign(const std::string& text, bool notify) {
  const std::string filtered = Filter(text, "");
  // Compared after filtering, so input that reduces to the present text raises no event.
  if (filtered == _text) {
    Refresh();
    return;
  }
  _text = filtered;
  Refresh();
  if (notify) onValueChanged.Raise(_text);
}

void InputField::SetText(const std::string& text) { Assign(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

// Shows text that VisitFields stored straight into _text, without a Refresh.
void InputField::Start() { Refresh(); }

void InputField::Refresh() {
  if (Text* t = textComponent.get()) {
    t->SetRichText(false);  // typed '<' must show as typed
    t->SetText(_text);
    bool caretOn = false;
    if (_focused) {
      const double elapsed = Time::unscaledTime() - _focusTime;
      // The caret is lit for the first half of each period: at 0.85 blinks per second, about 0.59
      // s on and 0.59 s off. A rate of 0 or less keeps it lit.
      caretOn = caretBlinkRate <= 0 || std::fmod(elapsed * caretBlinkRate, 1.0) < 0.5;
    }
    t->SetCaret(_focused ? static_cast<int>(ParseText(_text, false).size()) : -1, caretOn);
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty() && !_focused);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  // Leaves the selection alone when it belongs to another object.
  if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  ActivateInputField();
}

void InputField::OnSelect() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  _focusTime = Time::unscaledTime();
  Refresh();
}

void InputField::OnDeselect() {
  if (!_focused) return;
  _focused = false;
  Refresh();
  onEndEdit.Raise(_text);
}

void InputField::OnUiDisable() {
  Selectable::OnUiDisable();
  DeactivateInputField();
  // Ensures the focus is gone even if this object was not the selected one and no OnDeselect came.
  _focused = false;
}

void InputField::ProcessKeyboard() {
  if (!_focused) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Ending the edit returns before the typed input is read, so characters from the same frame are
  // not added.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
    return;
  }
  std::string next = _text;
  // Backspace acts before this frame's typed text and removes a whole character, so a two-byte
  // letter never leaves half behind.
  if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
    auto chars = SplitCharacters(next);
    chars.pop_back();
    next.clear();
    for (const auto& c : chars) next += c;
  }
  next = Filter(Input::inputString(), next);
  if (next != _text) {
    _text = next;
    _focusTime = Time::unscaledTime();  // the caret shows while typing
    Refresh();
    onValueChanged.Raise(_text);
  } else {
    Refresh();  // caret blink
  }
}

void InputField::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v("textComponent", textComponent);
  v("placeholder", placeholder);
  v("contentType", contentType);
  v("characterLimit", characterLimit);
  v("caretBlinkRate", caretBlinkRate);
  v("text", _text);
}

}  // namespace engine::ui
