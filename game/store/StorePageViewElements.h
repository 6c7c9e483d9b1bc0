#pragma once
// Decorations of one kind of store page: shown only while a page of that kind is the
// current page.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldVisitor.h"

namespace game {

struct StorePageViewElements {
  std::string _pageType;
  std::vector<engine::Ref<engine::GameObject>> _elements;

  const std::string& PageType() const { return _pageType; }
  const std::vector<engine::Ref<engine::GameObject>>& Elements() const { return _elements; }

  void VisitFields(engine::FieldVisitor& v) {
    v("_pageType", _pageType);
    v("_elements", _elements);
  }
};

}  // namespace game
