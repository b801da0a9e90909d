#include "vcl/widgetset/WidgetSet.h"

#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace vcl {

namespace {

std::unique_ptr<TWidgetSet>& Current() {
  static std::unique_ptr<TWidgetSet> Set = std::make_unique<THeadlessWidgetSet>();
  return Set;
}

}  // namespace

TWidgetSet& WidgetSet() { return *Current(); }

std::unique_ptr<TWidgetSet> SetWidgetSet(std::unique_ptr<TWidgetSet> Value) {
  if (!Value) Value = std::make_unique<THeadlessWidgetSet>();
  std::swap(Current(), Value);
  return Value;
}

}  // namespace vcl
