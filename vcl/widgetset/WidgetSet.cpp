#include "vcl/widgetset/WidgetSet.h"

#include <vector>

#include "vcl/PngFormat.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace vcl {

namespace {

std::unique_ptr<TWidgetSet>& Current() {
  static std::unique_ptr<TWidgetSet> Set = std::make_unique<THeadlessWidgetSet>();
  return Set;
}

bool Assigned = false;

std::vector<TWidgetSetClass>& Classes() {
  static std::vector<TWidgetSetClass> List;
  return List;
}

}  // namespace

std::optional<TBmpImage> TWidgetSet::DecodeImage(std::string_view Data) const {
  if (Data.substr(0, 2) == "BM") return DecodeBmp(Data);
  if (IsPng(Data)) return DecodePng(Data);
  return std::nullopt;
}

TPoint TWidgetSet::DefaultFormPosition() {
  constexpr int Step = 22, Steps = 8;
  const int Offset = Step * (1 + FDefaultPlaced++ % Steps);
  return Point(Offset, Offset);
}

TSize TWidgetSet::DefaultFormSize() const {
  return TSize{ScreenWidth() * 3 / 4, ScreenHeight() * 3 / 4};
}

TWidgetSet& WidgetSet() { return *Current(); }

std::unique_ptr<TWidgetSet> SetWidgetSet(std::unique_ptr<TWidgetSet> Value) {
  Assigned = Value != nullptr;
  if (!Value) Value = std::make_unique<THeadlessWidgetSet>();
  std::swap(Current(), Value);
  return Value;
}

bool WidgetSetAssigned() { return Assigned; }

void RegisterWidgetSetClass(const TWidgetSetClass& Class) {
  for (TWidgetSetClass& Known : Classes())
    if (SameText(Known.Name, Class.Name)) {
      Known = Class;
      return;
    }
  Classes().push_back(Class);
}

std::unique_ptr<TWidgetSet> CreateWidgetSet(const std::string& Name) {
  if (SameText(Name, "headless")) return std::make_unique<THeadlessWidgetSet>();
  for (const TWidgetSetClass& Class : Classes())
    if (Name.empty() ? Class.Available() : SameText(Name, Class.Name)) return Class.Create();
  if (!Name.empty())
    throw EInvalidOperation("There is no window system called '" + Name +
                            "' in this program: link its library (the Qt one is "
                            "Zelkora::vclqt), or use 'headless'");
  return std::make_unique<THeadlessWidgetSet>();
}

}  // namespace vcl
