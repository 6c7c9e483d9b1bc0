#pragma once
// Copies every declared field from one object to another of the same type (Instantiate).
// References to objects inside the copied tree are redirected through `remap`.

#include <unordered_map>

#include "engine/data/FieldVisitor.h"

namespace engine {

using ObjectRemap = std::unordered_map<uint32_t, Object*>;  // source slot index -> copy

template <class T>
void CopyFields(T& source, T& destination, const ObjectRemap& remap);

// Type-erased form used by Instantiate for components.
void CopyFieldsErased(const std::function<void(FieldVisitor&)>& visitSource,
                      const std::function<void(FieldVisitor&)>& visitDestination, const ObjectRemap& remap);

template <class T>
void CopyFields(T& source, T& destination, const ObjectRemap& remap) {
  CopyFieldsErased([&](FieldVisitor& v) { source.VisitFields(v); }, [&](FieldVisitor& v) { destination.VisitFields(v); },
                   remap);
}

}  // namespace engine
