// Helpers for the pointer lists the class library keeps (owned components, child controls,
// tab order).
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace vcl {

// Erases the last occurrence of Item, searching from the end: a container that dies frees
// its items last first, so each one is found at once.
template <class T>
void EraseFromEnd(std::vector<T*>& List, const T* Item) {
  auto It = std::find(List.rbegin(), List.rend(), Item);
  if (It != List.rend()) List.erase(std::next(It).base());
}

}  // namespace vcl
