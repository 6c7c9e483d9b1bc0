#pragma once
// Something that joins two bodies (or a body and the world) with a Bullet constraint: joints,
// ragdoll muscles and pins. The physics world creates the constraint while both bodies are in
// the world, removes it before either leaves, and rebuilds it when a body's centre-of-mass
// frame changes. Sources register with PhysicsWorld::AddConstraintSource while they are active.

#include <cstdint>
#include <memory>

class btRigidBody;
class btTypedConstraint;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class ConstraintSource {
 public:
  virtual ~ConstraintSource();

  // The bodies joined; a null second body means the world.
  virtual Rigidbody* constraintBodyA() const = 0;
  virtual Rigidbody* constraintBodyB() const = 0;
  // False while the source has nothing to join (a connected body that was destroyed).
  virtual bool constraintWanted() const { return true; }
  // Whether the joined bodies stop colliding with each other.
  virtual bool disablesCollisionBetweenBodies() const { return true; }
  // Builds the constraint. `a` and `b` are the Bullet bodies (b null = the world); the frames
  // convert from each Rigidbody's object space to its body (centre-of-mass) space.
  virtual std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody* b,
                                                             const btTransform& objectToBodyA,
                                                             const btTransform& objectToBodyB) = 0;

  // The live constraint, or null while it does not exist.
  btTypedConstraint* constraint() const { return _constraint.get(); }
  // Asks for the constraint to be rebuilt before the next step (settings changed, or the
  // bodies it names changed).
  void RequestRebuild();

  // Solver passes this constraint gets per step; 0 = the world's own count. Fewer passes cost
  // less and leave the joint softer (a limp limb hanging from it may stretch a little under a
  // hard hit); more make it stiffer. Kept across rebuilds. [0, 100]
  int solverIterations() const { return _solverIterations; }
  void SetSolverIterations(int passes);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btTypedConstraint> _constraint;
  btRigidBody* _builtA = nullptr;
  btRigidBody* _builtB = nullptr;
  uint32_t _generationA = 0;
  uint32_t _generationB = 0;
  bool _rebuild = false;
  int _solverIterations = 0;
};

}  // namespace engine
