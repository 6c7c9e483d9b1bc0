/*
 * Queues injected pointer, key and text events and turns them into the per-frame state that the
 * polling getters read. The Inject functions only append to the queue; held, down and up flags,
 * the pointer position and the typed text change when Sample applies the events. Held flags last
 * from press to release, while down and up flags and the text are cleared at the start of the next
 * Sample. Everything lives in one static InputState with no lock, so callers must not use it from
 * several threads at once.
 */
#include "engine/input/Input.h"

#include <array>
#include <strings.h>

namespace engine {

namespace {

enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
struct InputEvent {
  EventKind kind;
  Vec2 position{};
  KeyCode key = KeyCode::None;
  std::string text;
};

constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::Count);

struct InputState {
  std::deque<InputEvent> queue;
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  Vec2 pointer{0, 0};
  std::array<bool, KEY_COUNT> held{}, down{}, up{};
  bool multiTouch = false;
  std::string typed;  // this frame's text
  Input::NamedPointResolver resolver;
};
InputState& S() {
  static InputState s;
  return s;
}

size_t K(KeyCode k) { return static_cast<size_t>(k); }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().pointerUp; }
Vec2 Input::mousePosition() { return S().pointer; }
int Input::touchCount() { return S().pointerHeld ? 1 : 0; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
// The key indexes the array unchecked, here and in the two getters below, so it must be an
// enumerator below KeyCode::Count.
bool Input::GetKeyDown(KeyCode key) { return S().down[K(key)]; }
bool Input::GetKey(KeyCode key) { return S().held[K(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[K(key)]; }
// A pointer press counts as a key here, so "press any key" also reacts to a click or touch.
bool Input::anyKeyDown() {
  for (bool d : S().down)
    if (d) return true;
  return S().pointerDown;
}

void Input::InjectPointerDown(Vec2 p) { S().queue.push_back({EventKind::PointerDown, p, KeyCode::None, {}}); }
void Input::InjectPointerMove(Vec2 p) { S().queue.push_back({EventKind::PointerMove, p, KeyCode::None, {}}); }
void Input::InjectPointerUp(Vec2 p) { S().queue.push_back({EventKind::PointerUp, p, KeyCode::None, {}}); }
void Input::InjectKeyDown(KeyCode key) { S().queue.push_back({EventKind::KeyDown, {}, key, {}}); }
void Input::InjectKeyUp(KeyCode key) { S().queue.push_back({EventKind::KeyUp, {}, key, {}}); }
void Input::InjectText(const std::string& utf8) {
  if (!utf8.empty()) S().queue.push_back({EventKind::Text, {}, KeyCode::None, utf8});
}
const std::string& Input::inputString() { return S().typed; }

void Input::SetNamedPointResolver(NamedPointResolver resolver) { S().resolver = std::move(resolver); }

std::optional<Vec2> Input::ResolveNamedPoint(const std::string& name) {
  if (!S().resolver) return std::nullopt;
  return S().resolver(name);
}

// Clears the one-frame flags first, so the front event can never be held back and a non-empty
// queue shrinks by at least one event per call. A press and release of one key queued together
// therefore give down on this call and up on the next.
void Input::Sample() {
  auto& s = S();
  s.pointerDown = s.pointerUp = false;
  s.down.fill(false);
  s.up.fill(false);
  s.typed.clear();
  // Apply events until one would undo a transition already seen this frame.
  while (!s.queue.empty()) {
    const InputEvent e = s.queue.front();
    bool stop = false;
    switch (e.kind) {
      case EventKind::PointerDown:
        // An event that has to wait stays at the front and holds back everything behind it, even
        // events of other keys, which keeps the injected order.
        if (s.pointerUp || s.pointerDown) { stop = true; break; }
        // A press while already held moves the pointer but raises no second down flag; a release
        // without a press likewise raises no up flag.
        if (!s.pointerHeld) s.pointerDown = true;
        s.pointerHeld = true;
        s.pointer = e.position;
        break;
      case EventKind::PointerMove:
        s.pointer = e.position;
        break;
      case EventKind::PointerUp:
        if (s.pointerDown || s.pointerUp) { stop = true; break; }
        if (s.pointerHeld) s.pointerUp = true;
        s.pointerHeld = false;
        s.pointer = e.position;
        break;
      case EventKind::KeyDown:
        if (s.up[K(e.key)] || s.down[K(e.key)]) { stop = true; break; }
        if (!s.held[K(e.key)]) s.down[K(e.key)] = true;
        s.held[K(e.key)] = true;
        break;
      case EventKind::KeyUp:
        if (s.down[K(e.key)] || s.up[K(e.key)]) { stop = true; break; }
        if (s.held[K(e.key)]) s.up[K(e.key)] = true;
        s.held[K(e.key)] = false;
        break;
      case EventKind::Text:
        s.typed += e.text;
        break;
    }
    if (stop) break;
    s.queue.pop_front();
  }
}

// Drops queued events and held keys without raising any up flags and turns multi-touch off. The
// resolver is carried over because its owner registers it separately from the input state.
void Input::Reset() {
  auto resolver = std::move(S().resolver);
  S() = InputState{};
  S().resolver = std::move(resolver);
}

size_t Input::pendingEventCount() { return S().queue.size(); }

// ---- key names ---------------------------------------------------------------------------

namespace {
// Indexed by KeyCode, so the order must follow the enum: "A" is 1, "Z" is 26 and "0" is 27 for
// Alpha0. The assertion below compares only the lengths and would not notice two swapped names.
const char* const KEY_NAMES[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape",
    "Backspace", "Tab", "BackQuote", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "F1", "F2", "F3", "F4", "F5",
    "F6", "F7", "F8", "F9", "F10", "F11", "F12", "LeftShift", "LeftControl"};
static_assert(sizeof(KEY_NAMES) / sizeof(KEY_NAMES[0]) == KEY_COUNT, "a key lacks its name");
}  // namespace

const char* KeyName(KeyCode key) { return K(key) < KEY_COUNT ? KEY_NAMES[K(key)] : "None"; }

// Ignores case, so "escape" finds Escape. The search starts at 1, which makes the name "None" give
// the same result as an unknown name.
KeyCode KeyFromName(const std::string& name) {
  for (size_t i = 1; i < KEY_COUNT; ++i)
    if (strcasecmp(name.c_str(), KEY_NAMES[i]) == 0) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

}  // namespace engine
