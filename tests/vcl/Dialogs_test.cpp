/*
 * Shows one message and beeps once, then reads both back from the headless window system, whose
 * record must hold exactly those two calls.
 */
#include "vcl/Dialogs.h"

#include <gtest/gtest.h>

#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace {

TEST(Dialogs, MessageBoxesAndBeepsGoToTheWindowSystem) {
  vcl::SetWidgetSet(nullptr);
  vcl::ShowMessage("This order number is taken");
  vcl::Beep();
  EXPECT_EQ(vcl::HeadlessWidgetSet().Messages(),
            (std::vector<std::string>{"This order number is taken"}));
  EXPECT_EQ(vcl::HeadlessWidgetSet().Beeps(), 1);
  vcl::SetWidgetSet(nullptr);
}

}  // namespace
