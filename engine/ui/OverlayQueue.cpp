/*
 * Collects draw lists in one static queue and hands them over by ascending sortOrder, emptying it
 * each time. The stable sort keeps lists of equal order as submitted.
 */
#include <algorithm>

#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
std::vector<OverlayQueue::Item>& Items() {
  static std::vector<OverlayQueue::Item> items;
  return items;
}
}  // namespace

// Only the pointer is stored, so the list must stay alive until the taken items have been used.
void OverlayQueue::Submit(const UiDrawList* list, int sortOrder) {
  if (list) Items().push_back({list, sortOrder});
}

std::vector<OverlayQueue::Item> OverlayQueue::TakeSorted() {
  auto items = std::move(Items());
  Items().clear();
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.sortOrder < b.sortOrder; });
  return items;
}

void OverlayQueue::TakeSorted(std::vector<Item>& out) {
  out.clear();
  out.swap(Items());  // the queue keeps the caller's old buffer, so both capacities survive
  std::stable_sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.sortOrder < b.sortOrder; });
}

void OverlayQueue::Clear() { Items().clear(); }

size_t OverlayQueue::pendingCount() { return Items().size(); }

}  // namespace engine
