/*
 * Drives toggles, toggle groups, input fields and joysticks with simulated presses, typed text and
 * keys, then reads the state they report. Tests build their widgets by hand: a rectangle, an image
 * to receive presses, the widget component, and then the references from the widget to its parts.
 * Pointer helpers take effect at once in these tests, while typed text and keys are followed by a
 * tick before the result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The UI image, not the pixel buffer of the same name.
using engine::ui::Image;

class WidgetsTest : public ui_test::UiTest {
 protected:
  // Builds a toggle with a check mark as its graphic. The mark covers the centre, where the tests
  // tap, so it is taken out of raycasts and the press lands on the toggle's own image. The toggle
  // starts on, and joins the group already on if one is given.
  Toggle* MakeToggle(const std::string& name, Transform* parent, Vec2 position, ToggleGroup* group = nullptr) {
    auto* rt = MakeRect(name, parent, {120, 120}, position);
    rt->gameObject()->AddComponent<Image>();
    auto* check = MakeRect("Check", rt, {100, 100});
    auto* checkImage = check->gameObject()->AddComponent<Image>();
    checkImage->raycastTarget = false;
    auto* t = rt->gameObject()->AddComponent<Toggle>();
    t->graphic.Reset(checkImage);
    if (group) t->SetGroup(group);
    return t;
  }
};

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheck) {
  Canvas* canvas = MakeCanvas();
  Toggle* t = MakeToggle("Sound", canvas->transform(), {0, 0});
  std::vector<bool> changes;
  t->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  Tick();
  ASSERT_TRUE(t->isOn());
  // The cast holds because MakeToggle always puts an Image in graphic.
  auto* check = static_cast<Image*>(t->graphic.get());
  EXPECT_FLOAT_EQ(check->transitionColor().a, 1.0f);
  Tap(CenterOf(t->rectTransform()));
  // The check's colour changes over time, so its alpha is read after enough ticks for the
  // transition to end.
  Tick(20);
  EXPECT_FALSE(t->isOn());
  EXPECT_FLOAT_EQ(check->transitionColor().a, 0.0f);
  Tap(CenterOf(t->rectTransform()));
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  // Sets the state without calling subscribers, so the list keeps the two entries made by the
  // taps.
  t->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
  Canvas* canvas = MakeCanvas();
  auto* groupObject = MakeRect("Tabs", canvas->transform(), {1000, 200});
  auto* group = groupObject->gameObject()->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", groupObject, {-300, 0}, group);
  Toggle* b = MakeToggle("B", groupObject, {0, 0}, group);
  Toggle* c = MakeToggle("C", groupObject, {300, 0}, group);
  a->SetIsOnWithoutNotify(true);  // each joined on; the group keeps only the last one set
  Tick();
  EXPECT_FALSE(c->isOn());
  ASSERT_TRUE(a->isOn());
  Tap(CenterOf(b->rectTransform()));
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(c->isOn());
  Tap(CenterOf(b->rectTransform()));  // the one that is on stays on
  EXPECT_TRUE(b->isOn());
  // The same tap that left b on a moment ago now turns it off, which leaves the group with none
  // on.
  group->allowSwitchOff = true;
  Tap(CenterOf(b->rectTransform()));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileSelected) {
  Canvas* canvas = MakeCanvas();
  auto* rt = MakeRect("Name", canvas->transform(), {600, 120});
  rt->gameObject()->AddComponent<Image>();
  auto* label = MakeStretched("Text", rt);
  auto* text = label->gameObject()->AddComponent<Text>();
  text->raycastTarget = false;
  auto* hint = MakeStretched("Placeholder", rt);
  auto* hintText = hint->gameObject()->AddComponent<Text>();
  hintText->SetText("Your name");
  auto* field = rt->gameObject()->AddComponent<InputField>();
  field->textComponent.Reset(text);
  field->placeholder.Reset(hintText);
  // The limit counts characters, not bytes: "Zoë <b>" is 7 characters but 8 bytes in UTF-8, so one
  // more still fits. Of "12345" typed later, the "1" is taken and the rest dropped.
  field->characterLimit = 8;
  std::vector<std::string> ended;
  field->onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });
  Tick();

  Input::InjectText("ignored");  // not selected yet
  Tick();
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hintText->enabled());

  Tap(CenterOf(rt));
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(hintText->enabled());
  Input::InjectText("Zoë <b>");
  Tick();
  EXPECT_EQ(field->text(), "Zoë <b>");
  EXPECT_EQ(text->text(), "Zoë <b>");
  EXPECT_FALSE(text->richText());  // shown as typed
  Input::InjectText("12345");
  Tick();
  EXPECT_EQ(field->text(), "Zoë <b>1");  // eight characters at most
  // The press and the release get a tick each, and together they delete one character, the "1".
  Input::InjectKeyDown(KeyCode::Backspace);
  Tick();
  Input::InjectKeyUp(KeyCode::Backspace);
  Tick();
  EXPECT_EQ(field->text(), "Zoë <b>");

  Tap({100, 100});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë <b>"}));
  Input::InjectText("x");
  Tick();
  EXPECT_EQ(field->text(), "Zoë <b>");
}

TEST_F(WidgetsTest, NumericInputFieldFiltersCharacters) {
  Canvas* canvas = MakeCanvas();
  auto* rt = MakeRect("Amount", canvas->transform(), {600, 120});
  rt->gameObject()->AddComponent<Image>();
  auto* field = rt->gameObject()->AddComponent<InputField>();
  field->contentType = ContentType::IntegerNumber;
  // The minus is kept at the front and dropped later on, as is the letter. The filter runs inside
  // SetText, so the content type has to be set first.
  field->SetText("-12a3-4");
  EXPECT_EQ(field->text(), "-1234");
  field->contentType = ContentType::DecimalNumber;
  // The first point stays, while the second point and the "x" are dropped.
  field->SetText("3.1.4x");
  EXPECT_EQ(field->text(), "3.14");
}

// Sets up a 300 unit ring with a knob inside a wide touch area at the bottom of the screen. The
// ring's radius of 150 is full deflection, so the tests' drags are fractions of 150.
class JoystickTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas();
    area = MakeRect("JoystickArea", canvas->transform(), {1080, 800});
    area->SetAnchors({0.5f, 0}, {0.5f, 0});
    area->SetPivot({0.5f, 0});
    area->SetAnchoredPosition({0, 0});
    // The image is fully transparent but still receives presses for the joystick on the same
    // object. The ring and knob are left out of raycasts so that they don't take those presses.
    area->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
    ring = MakeRect("Background", area, {300, 300}, {0, 0});
    ring->gameObject()->AddComponent<Image>()->raycastTarget = false;
    knob = MakeRect("Handle", ring, {120, 120});
    knob->gameObject()->AddComponent<Image>()->raycastTarget = false;
    stick = area->gameObject()->AddComponent<Joystick>();
    stick->background.Reset(ring);
    stick->handle.Reset(knob);
    Tick();
  }
  RectTransform *area = nullptr, *ring = nullptr, *knob = nullptr;
  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DragGivesADirectionThatStopsAtFullDeflection) {
  const Vec2 c = CenterOf(ring);
  Down(c);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  MoveTo(c + Vec2(75, 0));  // half the radius: moves at once, no drag threshold
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition().x, 75.0f, 1e-3f);
  // 600 units is four times the radius, so the direction is cut to length 1 and the knob stops 150
  // units from the centre.
  MoveTo(c + Vec2(0, 600));
  EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition().y, 150.0f, 1e-3f);
  // Letting go clears the direction and recentres the knob at once, with no tick between.
  Up(c + Vec2(0, 600));
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_EQ(knob->anchoredPosition(), Vec2(0, 0));
}

TEST_F(JoystickTest, FloatingStickCentresOnThePress) {
  stick->floating = true;
  // The press lies outside the ring but inside the area. A fixed stick would read 300 units
  // sideways as full deflection, while a floating one moves its ring there and starts from zero.
  const Vec2 press = CenterOf(ring) + Vec2(300, 100);
  Down(press);
  EXPECT_NEAR(CenterOf(ring).x, press.x, 0.01f);
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  MoveTo(press + Vec2(-150, 0));
  EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-4f);
  Up(press);
  EXPECT_NEAR(ring->anchoredPosition().x, 0.0f, 1e-3f);  // back to rest
}

TEST_F(JoystickTest, DeadZoneAndAxisLimits) {
  stick->deadZone = 0.2f;
  stick->axisOptions = AxisOptions::Horizontal;
  const Vec2 c = CenterOf(ring);
  Down(c);
  MoveTo(c + Vec2(20, 100));  // 0.13 sideways: inside the dead zone; vertical ignored
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  // 90 / 150 gives 0.6, reported as it is: the dead zone cuts small values off but does not
  // rescale the rest, which would give (0.6 - 0.2) / 0.8 = 0.5.
  MoveTo(c + Vec2(-90, 100));
  EXPECT_NEAR(stick->Horizontal(), -0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  Up(c);
}

}  // namespace
