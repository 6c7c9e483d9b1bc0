/*
 * Stores a pose relative to the parent and derives world values on demand: setters write local
 * values and mark the subtree dirty, and reading a world value recomputes the dirty transforms on
 * the way up. Inside a pose batch the marking is put off: written transforms queue in s_pending
 * until the batch ends or a read depends on one of them. The hierarchy methods keep parent links,
 * child lists, scene roots and scene pointers in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/FieldVisitor.h"
#include "engine/log/Log.h"

namespace engine {

Transform::Transform() { _isTransform = true; }

Transform::~Transform() {
  // The queue holds raw pointers, so a transform destroyed during a batch has to leave it.
  if (_markPending) std::erase(s_pending, this);
}

// Does not stop at transforms that are already dirty, because the change stamp must rise for every
// descendant on each change.
void Transform::MarkDirty() {
  if (_children.empty()) {
    // The common case (physics writes a pose every step): no walk needed.
    _dirty = true;
    ++_changeStamp;
    return;
  }
  // Iterative: deep hierarchies (ragdoll chains, UI) must not recurse without bound. The
  // stack lives on the C++ stack up to INLINE entries, so moving an object (every tween and
  // body, every frame) does not allocate; the overflow keeps the walk last-in first-out.
  constexpr size_t INLINE = 32;
  Transform* inlineStack[INLINE];
  size_t inlineCount = 0;
  std::vector<Transform*> overflow;
  auto push = [&](Transform* t) {
    // Only transforms with children are stacked; the 33rd one waiting is the first to need the
    // heap.
    if (inlineCount < INLINE && overflow.empty()) {
      inlineStack[inlineCount++] = t;
    } else {
      overflow.push_back(t);
    }
  };
  push(this);
  while (inlineCount > 0 || !overflow.empty()) {
    Transform* t;
    if (!overflow.empty()) {
      t = overflow.back();
      overflow.pop_back();
    } else {
      t = inlineStack[--inlineCount];
    }
    t->_dirty = true;
    ++t->_changeStamp;
    for (Transform* c : t->_children) {
      if (c->_children.empty()) {
        // A leaf (an end bone, a collider's object): marked here, not stacked.
        c->_dirty = true;
        ++c->_changeStamp;
      } else {
        push(c);
      }
    }
  }
}

// Within a batch a transform is queued once, however often it is written; the flag prevents
// duplicates.
void Transform::LocalChanged() {
  if (s_batchDepth == 0) {
    MarkDirty();
  } else if (!_markPending) {
    _markPending = true;
    s_pending.push_back(this);
    s_marksPending = true;
  }
}

void Transform::BeginPoseBatch() { ++s_batchDepth; }

void Transform::EndPoseBatch() {
  // Batches nest, and only the outermost end flushes. An end without a begin leaves the depth at
  // 0.
  if (s_batchDepth > 0 && --s_batchDepth == 0 && s_marksPending) FlushPendingMarks();
}

// A queued write here or on an ancestor means the cached world values are stale although _dirty
// may still be false. Marks elsewhere do not affect this transform and can stay queued, but one
// hit flushes the whole queue.
void Transform::FlushMarksAbove() const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t->_markPending) {
      FlushPendingMarks();
      return;
    }
  }
}

void Transform::FlushPendingMarks() {
  // A transform written below another written one is covered by that one's pass (a rig's
  // bones mostly find a written parent one step up).
  static std::vector<Transform*> tops;
  tops.clear();
  for (Transform* t : s_pending) {
    bool covered = false;
    // If A and its grandchild C were both written, C finds A pending two steps up, so only A is
    // marked and its walk reaches C.
    for (const Transform* p = t->_parent; p && !covered; p = p->_parent) covered = p->_markPending;
    if (!covered) tops.push_back(t);
  }
  // Cleared only after the search above, which reads these flags.
  for (Transform* t : s_pending) t->_markPending = false;
  s_pending.clear();
  s_marksPending = false;
  for (Transform* t : tops) t->MarkDirty();
}

namespace {
// translate(p) * rotate(q) * scale(s), built directly: the same values without two general
// matrix products (every term they add is an exact zero).
Mat4 LocalMatrix(const Vec3& p, const Quat& q, const Vec3& s) {
  Mat4 m = glm::mat4_cast(q);
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1.0f);
  return m;
}
// parent * local for two affine matrices (last rows 0 0 0 1): the terms dropped are zero.
Mat4 ComposeAffine(const Mat4& parent, const Mat4& local) {
  Mat4 m;
  for (int c = 0; c < 3; ++c) m[c] = parent[0] * local[c][0] + parent[1] * local[c][1] + parent[2] * local[c][2];
  m[3] = parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
  return m;
}
}  // namespace

void Transform::UpdateWorld() const {
  // Has to come before the dirty test, since a queued mark has not reached _dirty yet.
  if (s_marksPending) FlushMarksAbove();
  if (!_dirty) return;
  const Mat4 local = LocalMatrix(_localPosition, _localRotation, _localScale);
  if (_parent) {
    // The parent's accessors bring the parent up to date first, so the recursion climbs until it
    // meets a clean ancestor or the root.
    _world = ComposeAffine(_parent->localToWorldMatrix(), local);
    // Kept apart from the matrix, whose columns also contain scale, and normalized so that
    // rounding errors do not build up along a chain.
    _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
  } else {
    _world = local;
    _worldRotation = _localRotation;
  }
  _dirty = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  _localPosition = p;
  LocalChanged();
}

void Transform::SetLocalRotation(const Quat& q) {
  // The matrix conversion expects a unit quaternion; another length would distort the axes.
  _localRotation = glm::normalize(q);
  LocalChanged();
}

void Transform::SetLocalScale(const Vec3& s) {
  _localScale = s;
  LocalChanged();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
  _localPosition = p;
  _localRotation = glm::normalize(q);
  LocalChanged();
}

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _world;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  UpdateWorld();
  return Vec3(_world[3]);
}

Quat Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}

// Multiplies scales per axis and ignores rotations, so it is only approximate below a rotated
// parent with uneven scale. It reads local values alone and needs no flush.
Vec3 Transform::lossyScale() const {
  Vec3 s = _localScale;
  for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
  return s;
}

void Transform::SetPosition(const Vec3& p) {
  if (_parent) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    _localPosition = Vec3(_parent->worldToLocalMatrix() * Vec4(p, 1.0f));
  } else {
    _localPosition = p;
  }
  LocalChanged();
}

void Transform::SetRotation(const Quat& q) {
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : glm::normalize(q);
  LocalChanged();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  // Both local values first, then one change for the subtree.
  if (_parent) {
    _localPosition = Vec3(_parent->worldToLocalMatrix() * Vec4(p, 1.0f));
    _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * q);
  } else {
    _localPosition = p;
    _localRotation = glm::normalize(q);
  }
  LocalChanged();
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }

// The zero w leaves out translation; rotation and scale still apply.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  // A target at almost the same position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::Translate(const Vec3& delta, Space space) {
  if (space == Space::Self) {
    // The delta is rotated but not scaled: a step of 1 is one world unit at any scale.
    SetPosition(position() + rotation() * delta);
  } else {
    SetPosition(position() + delta);
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    SetLocalRotation(_localRotation * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = AngleAxis(degrees, axis);
  // Turns the offset from the point: (3, 0, 0) around (1, 0, 0) by 180 degrees about y lands at
  // (-1, 0, 0).
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // A cycle would make every loop that follows _parent endless.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("cannot parent '{}' under its own descendant '{}'", gameObject()->path(), newParent->gameObject()->path());
    return;
  }
  // Read before the link changes; afterwards these would be computed against the new parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  GameObject* go = gameObject();
  Scene* oldScene = go->_scene;

  if (_parent) {
    auto& kids = _parent->_children;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  } else if (oldScene) {
    auto& roots = oldScene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  }

  _parent = newParent;
  // Without a new parent the object becomes a root of the scene it is already in.
  Scene* newScene = newParent ? newParent->gameObject()->_scene : oldScene;
  if (newParent) {
    newParent->_children.push_back(this);
  } else if (newScene) {
    newScene->_roots.push_back(go);
  }
  if (newScene != oldScene) {
    // Every object carries its own scene pointer, so the whole subtree has to be rewritten.
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->_scene = newScene;
      for (Transform* c : t->_children) stack.push_back(c);
    }
  }

  if (worldPositionStays) {
    if (_parent) {
      _localPosition = Vec3(_parent->worldToLocalMatrix() * Vec4(worldPos, 1.0f));
      _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * worldRot);
      const Vec3 ps = _parent->lossyScale();
      // Undoes the parent's scale: world 6 under 2 gives local 3. An axis the parent scales by 0
      // cannot be undone and gets 0 instead of a division by zero.
      _localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      _localPosition = worldPos;
      _localRotation = worldRot;
      _localScale = worldScale;
    }
  }
  // Needed even when the local values are kept, because the new parent changes the world values.
  MarkDirty();
  World::Get().RefreshActivation(go);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

// Follows one name per level and takes the first child that matches, without backtracking: "a/b"
// fails if the first "a" has no "b", even when a second "a" has one. An empty path looks for a
// child with an empty name.
Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : current->_children)
      if (c->gameObject()->name() == part) { next = c; break; }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

size_t Transform::GetSiblingIndex() const {
  if (_parent) {
    auto& kids = _parent->_children;
    return static_cast<size_t>(std::find(kids.begin(), kids.end(), this) - kids.begin());
  }
  Scene* s = gameObject()->scene();
  // An object without a scene has no root list to search.
  if (!s) return 0;
  auto& roots = s->GetRootGameObjects();
  return static_cast<size_t>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!_parent) {
    Scene* s = gameObject()->_scene;
    if (!s) return;
    auto& roots = s->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), gameObject()), roots.end());
    roots.insert(roots.begin() + static_cast<long>(std::min(index, roots.size())), gameObject());
    return;
  }
  auto& kids = _parent->_children;
  kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  // Clamped after the removal: of three siblings two remain, so any index from 2 up means last.
  kids.insert(kids.begin() + static_cast<long>(std::min(index, kids.size())), this);
  _parent->MarkDirty();  // draw order and layout depend on sibling order
}

// The largest size_t is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

void Transform::DetachChildren() {
  // A copy, because each SetParent call removes the child from _children.
  const auto kids = _children;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::VisitFields(FieldVisitor& v) {
  Vec3 p = _localPosition;
  Quat r = _localRotation;
  Vec3 s = _localScale;
  v("position", p);
  v("rotation", r);
  v("scale", s);
  // The visitor works on copies, so one that changes nothing causes no marking, and changed values
  // go through the setters, which normalize and mark.
  if (p != _localPosition || r != _localRotation || s != _localScale) SetLocalPositionAndRotation(p, r), SetLocalScale(s);
}

}  // namespace engine
