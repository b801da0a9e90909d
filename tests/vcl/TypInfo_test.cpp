#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

namespace {

enum TTestAlign : std::uint8_t { tqLeft, tqRight, tqCenter };
VCL_ENUM(TTestAlign, tqLeft, tqRight, tqCenter)

class TTypInfoProbe : public vcl::TComponent {
  VCL_CLASS(TTypInfoProbe, vcl::TComponent)
 public:
  using TComponent::TComponent;
  int Count() const { return FCount; }
  void SetCount(int V) { FCount = V; }
  TTestAlign Align = tqLeft;
  vcl::TNotifyEvent OnThing;
  void Handler(vcl::TObject*) {}
 private:
  int FCount = 0;
};

VCL_REGISTER_CLASS(TTypInfoProbe, [](auto& C) {
  C.PublishInherited();
  C.Property("Count", &TTypInfoProbe::Count, &TTypInfoProbe::SetCount).Default(0);
  C.Property("Align", &TTypInfoProbe::Align, &TTypInfoProbe::Align).Default(tqLeft);
  C.Property("OnThing", &TTypInfoProbe::OnThing, &TTypInfoProbe::OnThing);
  C.Method("Handler", &TTypInfoProbe::Handler);
})

TEST(TypInfo, Smoke) {
  auto P = std::make_unique<TTypInfoProbe>(nullptr);
  vcl::SetPropValue(*P, "Count", std::int64_t{5});
  EXPECT_EQ(P->Count(), 5);
  EXPECT_EQ(&vcl::FindClass("TTypInfoProbe"), &TTypInfoProbe::ClassInfoStatic());
}

}  // namespace
