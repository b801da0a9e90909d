#include "vcl/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;

TEST(Resources, NamesBelongToTheirModuleAndIgnoreCase) {
  static const int First = 0, Second = 0;
  RegisterResource(&First, "TFRMCALENDAR", "layout one");
  RegisterResource(&Second, "tfrmCalendar", "layout two");
  ASSERT_NE(FindResource(&First, "TfrmCalendar"), nullptr);
  EXPECT_EQ(*FindResource(&First, "TfrmCalendar"), "layout one");
  EXPECT_EQ(ResourceData(&Second, "TFRMCALENDAR"), "layout two");
  EXPECT_NE(FindResource(nullptr, "TFRMCALENDAR"), nullptr);  // any module
  RegisterResource(&First, "TFRMCALENDAR", "replaced");
  EXPECT_EQ(ResourceData(&First, "TFRMCALENDAR"), "replaced");

  UnregisterResources(&First);
  EXPECT_EQ(FindResource(&First, "TFRMCALENDAR"), nullptr);
  EXPECT_EQ(ResourceData(nullptr, "TFRMCALENDAR"), "layout two");
  UnregisterResources(&Second);
  try {
    ResourceData(nullptr, "TFRMCALENDAR");
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& E) {
    EXPECT_EQ(E.Message(), "Resource TFRMCALENDAR not found");
  }
}

}  // namespace
