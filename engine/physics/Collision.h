#pragma once
// What OnCollisionEnter / Stay / Exit receive: the other side of the contact and its points.
// Handed out for the duration of the callback; copy what must outlive it (pointers in it stay
// valid until the end of the frame, when destroyed objects go away).

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

class Collision {
 public:
  // The collider touched, and the body it belongs to (null for a static collider).
  Collider* collider() const { return _other; }
  Rigidbody* rigidbody() const { return _otherBody; }
  GameObject* gameObject() const;
  Transform* transform() const;
  // This side's collider (a child collider of the receiving body, for instance).
  Collider* thisCollider() const { return _this; }

  // m/s: the other side's velocity minus this side's at the contact, taken before the step
  // that produced the contact; its component along a contact normal is the closing speed.
  const Vec3& relativeVelocity() const { return _relativeVelocity; }
  // N·s: the total impulse the solver applied to this side to resolve the contact.
  const Vec3& impulse() const { return _impulse; }

  int contactCount() const { return static_cast<int>(_contacts.size()); }
  const ContactPoint& GetContact(int index) const { return _contacts.at(static_cast<size_t>(index)); }
  const std::vector<ContactPoint>& contacts() const { return _contacts; }

 private:
  friend class ContactTracker;
  Collider* _this = nullptr;
  Collider* _other = nullptr;
  Rigidbody* _otherBody = nullptr;
  Vec3 _relativeVelocity{0, 0, 0};
  Vec3 _impulse{0, 0, 0};
  std::vector<ContactPoint> _contacts;
};

}  // namespace engine
