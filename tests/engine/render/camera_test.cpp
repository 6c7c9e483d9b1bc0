/*
 * Checks how a camera maps between world space and the pixels of a portrait screen, and which
 * camera counts as the main one. The fixture fixes the resolution, then each test builds its
 * cameras through one helper and compares projected points with numbers worked out by hand.
 * Perspective, orthographic and part-screen views are covered.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pixel numbers in the tests derive from this size: centre (270, 480), top edge y = 960.
    Screen::SetResolution(540, 960);
  }
  // The position is set before LookAt, because the direction to the target depends on where the
  // camera stands.
  Camera* MakeCamera(const char* name, const Vec3& position, const Vec3& lookAt) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->LookAt(lookAt);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
  Camera* cam = MakeCamera("Cam", {0, 2, -10}, {0, 2, 0});
  cam->fieldOfView = 60.0f;
  // Straight ahead is the centre of the screen.
  const Vec3 centre = cam->WorldToScreenPoint({0, 2, 5});
  EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
  EXPECT_NEAR(centre.z, 15.0f, 1e-4f) << "z is the distance along the camera's forward";
  // Right and up in the world are right and up on the screen (origin bottom-left).
  const Vec3 rightUp = cam->WorldToScreenPoint({1, 3, 0});
  EXPECT_GT(rightUp.x, 270.0f);
  EXPECT_GT(rightUp.y, 480.0f);
  // The top edge of the view is half the field of view up.
  const float h = 10.0f * std::tan(glm::radians(30.0f));
  // The point lies 10 in front of the camera, so h = 10 * tan(30°) = 5.77 puts it on the upper
  // edge.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2 + h, 0}).y, 960.0f, 0.05f);

  // The round trip works because s.z carries the depth. (2, 7, -5) is 5 up at depth 5, where half
  // the view is only 2.89 high, so points off the screen must map back too.
  for (const Vec3 p : {Vec3(0.7f, 2.5f, 3.0f), Vec3(-4, 0, 20), Vec3(2, 7, -5)}) {
    const Vec3 s = cam->WorldToScreenPoint(p);
    const Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
  }
  // Vec2 drops the depth, which leaves a ray instead of a point.
  const Ray ray = cam->ScreenPointToRay(Vec2(cam->WorldToScreenPoint({3, 0, 4})));
  const Vec3 toPoint = glm::normalize(Vec3(3, 0, 4) - ray.origin);
  EXPECT_GT(glm::dot(ray.direction, toPoint), 0.99999f) << "the ray passes through the point";
  EXPECT_NEAR(glm::dot(ray.origin - cam->transform()->position(), cam->transform()->forward()), cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, OrthographicAndViewportRects) {
  Camera* cam = MakeCamera("Ortho", {0, 0, -5}, {0, 0, 0});
  cam->orthographic = true;
  // Half the view's height: y = 4 is the top edge at whatever depth.
  cam->orthographicSize = 4.0f;
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 0}).y, 960.0f, 1e-2f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 50}).y, 960.0f, 1e-2f) << "no perspective";
  const Ray ray = cam->ScreenPointToRay(Vec2(100, 100));
  EXPECT_NEAR(glm::dot(ray.direction, Vec3(0, 0, 1)), 1.0f, 1e-5f);
  // A camera on the right half of the screen.
  cam->rect = Rect{0.5f, 0, 0.5f, 1};
  // The view now spans x = 270 to 540, so its middle is 405.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 405.0f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLowestDepth) {
  Camera* low = MakeCamera("Low", {0, 0, 0}, {0, 0, 1});
  low->depth = -1;
  Camera* high = MakeCamera("High", {0, 0, 0}, {0, 0, 1});
  high->depth = 5;
  EXPECT_EQ(Camera::main(), low);
  high->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), high);
  // The tag is still set here, so the enabled check has to win over it.
  high->SetEnabled(false);
  EXPECT_EQ(Camera::main(), low) << "a disabled camera is not main";
  Destroy(low->gameObject());
  // Destruction has taken effect after this frame. Only the disabled camera is left, hence null.
  Tick();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
