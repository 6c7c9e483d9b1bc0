/*
 * Opens the meta panel among the built screens, presses a finger, drags it 90 units up one frame
 * later, and checks that the joystick then points more than halfway up.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "game/meta/MetaPanel.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using testing_support::ScreensTest;

class MetaPanelScreenTest : public ScreensTest {};

TEST_F(MetaPanelScreenTest, DraggingOnTheLowerScreenTiltsTheJoystick) {
  BuildScreens();
  Open(game::PanelId::Meta);
  auto* stick = engine::FindObjectOfType<engine::ui::Joystick>();
  ASSERT_NE(stick, nullptr);
  engine::Input::InjectPointerDown({270, 300});
  Tick();
  engine::Input::InjectPointerMove({270, 390});
  Tick();
  EXPECT_GT(stick->Direction().y, 0.5f);
}

}  // namespace
