#include "vcl/ItemSearch.h"

#include <algorithm>

#include "vcl/SysUtils.h"

namespace vcl {

std::optional<int> NavigateItems(Word Key, int Current, int Count, int PageSize) {
  const int Last = Count - 1;
  const int Page = std::max(1, PageSize);
  int Target;
  switch (Key) {
    case VK_UP: Target = Current < 0 ? 0 : Current - 1; break;
    case VK_DOWN: Target = Current + 1; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = Last; break;
    case VK_PRIOR: Target = Current < 0 ? 0 : Current - (Page - 1); break;
    case VK_NEXT: Target = Current < 0 ? Page - 1 : Current + (Page - 1); break;
    default: return std::nullopt;
  }
  if (Count <= 0) return -1;
  return std::clamp(Target, 0, Last);
}

int FindItemPrefix(const TStrings& Items, const std::string& Prefix, int Start) {
  const int Count = Items.Count();
  if (Prefix.empty() || Count == 0) return -1;
  const int From = Start < 0 || Start >= Count ? 0 : Start;
  for (int Step = 0; Step < Count; ++Step) {
    const int I = (From + Step) % Count;
    const std::string Item = Items.Get(I);
    if (Item.size() >= Prefix.size() && SameText(Item.substr(0, Prefix.size()), Prefix)) return I;
  }
  return -1;
}

int TIncrementalSearch::Type(const TStrings& Items, const std::string& Ch, int Current,
                             TClock::time_point Now) {
  if (Now - FLast > Pause) FPrefix.clear();
  FLast = Now;
  if (!FPrefix.empty()) {
    if (int Found = FindItemPrefix(Items, FPrefix + Ch, Current); Found >= 0) {
      FPrefix += Ch;
      return Found;
    }
  }
  FPrefix = Ch;
  return FindItemPrefix(Items, Ch, Current + 1);
}

}  // namespace vcl
