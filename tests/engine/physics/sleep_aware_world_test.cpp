// The engine's dynamics world skips the motion prediction of sleeping bodies. Whatever sleeps,
// wakes by a hit, by code or by a joint partner must move exactly as in Bullet's own world.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/SleepAwareDynamicsWorld.h"

namespace {

// The wake-ups reach a body by different routes: through a new contact, through a direct call, or
// through the constraint that links the first two boxes.
enum class Wake { ByAFallingBall, ByCode, ByAJointPartner };

// Boxes drop on a plane and fall asleep; at WAKE_STEP something wakes them.
template <class World>
class Scene {
 public:
  // At 50 steps a second this leaves eight seconds for the pile to collapse and fall asleep.
  static constexpr int WAKE_STEP = 400;

  explicit Scene(Wake wake) : _wake(wake) {
    _dispatcher = std::make_unique<btCollisionDispatcher>(&_config);
    _world = std::make_unique<World>(_dispatcher.get(), &_broadphase, &_solver, &_config);
    _world->setGravity(btVector3(0, -9.81f, 0));
    Add(&_plane, 0.0f, btVector3(0, 0, 0));
    // Each box starts 1.1 higher and 0.3 further along x than the last, so the stack leans and
    // tumbles, giving many contacts in which a small difference would grow.
    for (int i = 0; i < 6; ++i) _boxes.push_back(Add(&_box, 2.0f, btVector3(0.3f * i, 0.6f + 1.1f * i, 0.05f * i)));
    // Joins the top of the first box to the bottom of the second. The true passed below turns off
    // collisions between these two.
    _hinge = std::make_unique<btPoint2PointConstraint>(*_boxes[0], *_boxes[1], btVector3(0, 0.5f, 0), btVector3(0, -0.5f, 0));
    _world->addConstraint(_hinge.get(), true);
  }
  // The world keeps raw pointers, and the members declared after it, bodies and joint, are
  // destroyed before it. They are taken out first, the joint ahead of the bodies it refers to.
  ~Scene() {
    _world->removeConstraint(_hinge.get());
    for (auto& body : _bodies) _world->removeRigidBody(body.get());
  }

  void Step(int step) {
    if (step == WAKE_STEP) {
      switch (_wake) {
        case Wake::ByAFallingBall: Add(&_ball, 5.0f, btVector3(0.6f, 6.0f, 0.1f)); break;
        case Wake::ByCode:
          _boxes[3]->activate(true);
          // An impulse by itself does not wake a body in Bullet, so activate comes first.
          _boxes[3]->applyCentralImpulse(btVector3(4.0f, 0, 0));
          break;
        case Wake::ByAJointPartner:
          _boxes[1]->activate(true);
          _boxes[1]->applyTorqueImpulse(btVector3(0, 0, 3.0f));
          break;
      }
    }
    // With zero substeps Bullet advances by exactly the time given, so both worlds take the same
    // single step with no interpolation.
    _world->stepSimulation(1.0f / 50.0f, 0);
  }
  int SleepingBoxes() const {
    int n = 0;
    for (const btRigidBody* b : _boxes) n += b->isActive() ? 0 : 1;
    return n;
  }
  std::vector<btTransform> Poses() const {
    std::vector<btTransform> poses;
    for (const auto& b : _bodies) poses.push_back(b->getWorldTransform());
    return poses;
  }

 private:
  btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    // Mass zero makes a static body in Bullet, and its inertia stays zero.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_linearDamping = 0.1f;
    info.m_angularDamping = 0.2f;
    _bodies.push_back(std::make_unique<btRigidBody>(info));
    _world->addRigidBody(_bodies.back().get());
    return _bodies.back().get();
  }

  // Declaration order matters: the world is built from the dispatcher, broadphase, solver and
  // configuration, and must be destroyed before them.
  Wake _wake;
  btDefaultCollisionConfiguration _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  std::unique_ptr<World> _world;
  btStaticPlaneShape _plane{btVector3(0, 1, 0), 0};
  btBoxShape _box{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape _ball{0.4f};
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
  std::vector<btRigidBody*> _boxes;
  std::unique_ptr<btPoint2PointConstraint> _hinge;
};

TEST(SleepAwareDynamicsWorldTest, BodiesSleepAndWakeExactlyAsInBulletsOwnWorld) {
  for (Wake wake : {Wake::ByAFallingBall, Wake::ByCode, Wake::ByAJointPartner}) {
    SCOPED_TRACE(static_cast<int>(wake));
    Scene<btDiscreteDynamicsWorld> stock(wake);
    Scene<engine::SleepAwareDynamicsWorld> ours(wake);
    int sleptBeforeWake = 0;
    for (int step = 0; step < 900; ++step) {
      stock.Step(step);
      ours.Step(step);
      // Step 399 is the last one before the wake-up, so the count shows what was asleep at that
      // moment.
      if (step == Scene<btDiscreteDynamicsWorld>::WAKE_STEP - 1) sleptBeforeWake = ours.SleepingBoxes();
    }
    EXPECT_GT(sleptBeforeWake, 0) << "the scene must have sleeping bodies to mean anything";
    const auto a = stock.Poses(), b = ours.Poses();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      // No tolerance: both worlds must do the same arithmetic in the same order. The ball, when
      // there is one, is compared too.
      EXPECT_EQ(a[i].getOrigin(), b[i].getOrigin()) << "body " << i;
      EXPECT_EQ(a[i].getRotation(), b[i].getRotation()) << "body " << i;
    }
  }
}

}  // namespace
