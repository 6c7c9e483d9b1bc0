#pragma once
// Position, rotation and scale of a game object relative to its parent. World values are
// cached and recomputed only after a change up the hierarchy.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  PLIMSETT_COMPONENT(Transform)

 public:
  Transform();
  ~Transform() override;

  const Vec3& localPosition() const { return _localPosition; }
  const Quat& localRotation() const { return _localRotation; }
  const Vec3& localScale() const { return _localScale; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(_localRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

  Vec3 forward() const { return rotation() * VEC3_FORWARD; }
  Vec3 right() const { return rotation() * VEC3_RIGHT; }
  Vec3 up() const { return rotation() * VEC3_UP; }
  void SetForward(const Vec3& direction) { SetRotation(LookRotation(direction, VEC3_UP)); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;

  void LookAt(const Vec3& target, const Vec3& worldUp = VEC3_UP);
  void LookAt(const Transform& target, const Vec3& worldUp = VEC3_UP) { LookAt(target.position(), worldUp); }
  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);

  Transform* parent() const { return _parent; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local pose is.
  // A null parent makes the object a root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  size_t childCount() const { return _children.size(); }
  Transform* GetChild(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  const std::vector<Transform*>& children() const { return _children; }
  // Finds a descendant by a path of names separated by '/', e.g. "Body/Head".
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& ancestor) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void DetachChildren();

  // Raised after this transform's world pose may have changed (own or an ancestor's change).
  // Counter form: physics compares it to notice moves made by code.
  uint64_t changeStamp() const {
    if (s_marksPending) FlushMarksAbove();
    return _changeStamp;
  }

  // Many local writes with one change pass (a rig's bones set one by one): between
  // BeginPoseBatch and EndPoseBatch the local setters only store the local values, and each
  // changed subtree is marked changed once, at the end or as soon as a world pose or change
  // stamp under it is read. Batches nest; main thread only.
  static void BeginPoseBatch();
  static void EndPoseBatch();

  void VisitFields(FieldVisitor& v) override;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  // A local value changed: marked now, or at the end of the pose batch.
  void LocalChanged();
  void UpdateWorld() const;
  // Applies pending marks when this transform or one above it has one.
  void FlushMarksAbove() const;
  static void FlushPendingMarks();

  static inline int s_batchDepth = 0;
  static inline bool s_marksPending = false;
  // Transforms written in the open pose batch, waiting for their change pass.
  static inline std::vector<Transform*> s_pending;

  Vec3 _localPosition{0, 0, 0};
  Quat _localRotation{1, 0, 0, 0};
  Vec3 _localScale{1, 1, 1};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  mutable Mat4 _world{1.0f};
  mutable Quat _worldRotation{1, 0, 0, 0};
  mutable bool _dirty = true;
  bool _markPending = false;  // written in a pose batch, not marked yet
  uint64_t _changeStamp = 1;
};

// A pose batch for the length of a scope.
class PoseBatch {
 public:
  PoseBatch() { Transform::BeginPoseBatch(); }
  ~PoseBatch() { Transform::EndPoseBatch(); }
  PoseBatch(const PoseBatch&) = delete;
  PoseBatch& operator=(const PoseBatch&) = delete;
};

}  // namespace engine
