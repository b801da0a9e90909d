#include "vcl/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;

TEST(Resources, NamesBelongToTheirModuleAndIgnoreCase) {
  static const int First = 0, Second = 0;
  RegisterResource(&First, "TFRMSAMPLE", "layout one");
  RegisterResource(&Second, "tfrmSample", "layout two");
  ASSERT_NE(FindResource(&First, "TfrmSample"), nullptr);
  EXPECT_EQ(*FindResource(&First, "TfrmSample"), "layout one");
  EXPECT_EQ(ResourceData(&Second, "TFRMSAMPLE"), "layout two");
  EXPECT_NE(FindResource(nullptr, "TFRMSAMPLE"), nullptr);  // any module
  RegisterResource(&First, "TFRMSAMPLE", "replaced");
  EXPECT_EQ(ResourceData(&First, "TFRMSAMPLE"), "replaced");

  UnregisterResources(&First);
  EXPECT_EQ(FindResource(&First, "TFRMSAMPLE"), nullptr);
  EXPECT_EQ(ResourceData(nullptr, "TFRMSAMPLE"), "layout two");
  UnregisterResources(&Second);
  try {
    ResourceData(nullptr, "TFRMSAMPLE");
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& E) {
    EXPECT_EQ(E.Message(), "Resource TFRMSAMPLE not found");
  }
}

}  // namespace
