/*
 * Lets a FieldVisitor read, set, clear and later bind a Ref<T> without knowing T. Visit wraps the
 * reference in a local RefAccess and hands it to VisitRef; compile-time branches pick the object
 * itself, its transform or a component, according to T.
 */
#pragma once
// Field support for Ref<T>: data files write {"ref": "objectId/Child/Path"} or null.

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

template <class T>
struct FieldTraits<Ref<T>> {
  static void Visit(FieldVisitor& v, const char* name, Ref<T>& ref) {
    struct Access final : RefAccess {
      Ref<T>& r;
      explicit Access(Ref<T>& x) : r(x) {}
      ObjectId id() const override { return r.id(); }
      bool AssignFrom(GameObject* target) override {
        if (!target) return false;
        T* t = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
          t = target;
        } else if constexpr (std::is_same_v<T, Transform>) {
          t = target->transform();
        } else {
          t = target->GetComponent<T>();
        }
        if (!t) return false;
        r.Reset(t);
        return true;
      }
      // Null clears the reference and succeeds; an object of another type gives false and leaves
      // the old target in place.
      bool AssignObject(Object* target) override {
        T* t = dynamic_cast<T*>(target);
        if (!t && target) return false;
        r.Reset(t);
        return true;
      }
      void Clear() override { r.Reset(); }
      std::function<bool(GameObject*)> Binder() override {
        // Captures the field's address rather than this adapter, which dies when Visit returns, so
        // the field must still exist when the binder runs.
        Ref<T>* field = &r;
        return [field](GameObject* target) { return Access(*field).AssignFrom(target); };
      }
      const char* expectedType() const override {
        if constexpr (std::is_same_v<T, GameObject>) {
          return "GameObject";
        } else if constexpr (requires { T::TYPE_NAME; }) {
          return T::TYPE_NAME;
        } else {
          return "Component";
        }
      }
      GameObject* targetObject() const override {
        T* t = r.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
          return t;
        } else {
          return t->gameObject();
        }
      }
    } access(ref);
    v.VisitRef(name, access);
  }
};

}  // namespace engine
