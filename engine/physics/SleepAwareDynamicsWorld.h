#pragma once
// Bullet's discrete dynamics world, with sleeping bodies left out of the motion prediction.
//
// Each step Bullet damps the velocity of every dynamic body and predicts its next pose, asleep
// or not. A sleeping body stands still (Bullet zeroes its velocities while it sleeps and does
// not integrate it), so the work only recomputes its present pose; a level keeps a hundred
// sleeping limbs of knocked-out enemies. A body woken later in the step is predicted afresh
// where the step reads its prediction (integration and continuous collision), so the
// simulation is unchanged.

#include <btBulletDynamicsCommon.h>

namespace engine {

class SleepAwareDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
};

}  // namespace engine
