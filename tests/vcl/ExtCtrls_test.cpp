#include "vcl/ExtCtrls.h"

#include <gtest/gtest.h>

#include "vcl/Forms.h"

namespace {

using namespace vcl;

TEST(ExtCtrls, ThePanelsFrameNarrowsItsClientArea) {
  struct TCase {
    TPanelBevel Outer, Inner;
    int BevelWidth, BorderWidth;
    TBorderStyle Border;
    bool Ctl3D;
    int Inset;
  };
  const TCase Cases[] = {
      {bvRaised, bvNone, 1, 0, bsNone, true, 1},  // as made
      {bvNone, bvNone, 1, 0, bsNone, true, 0},
      {bvNone, bvNone, 1, 0, bsSingle, false, 1},  // the pop-up's flat frame
      {bvNone, bvNone, 1, 0, bsSingle, true, 2},
      {bvRaised, bvLowered, 2, 3, bsSingle, true, 9},
  };
  for (const TCase& Case : Cases) {
    TPanel Panel(nullptr);
    Panel.SetBevelOuter(Case.Outer);
    Panel.SetBevelInner(Case.Inner);
    Panel.SetBevelWidth(Case.BevelWidth);
    Panel.SetBorderWidth(Case.BorderWidth);
    Panel.SetBorderStyle(Case.Border);
    Panel.SetCtl3D(Case.Ctl3D);
    EXPECT_EQ(Panel.ClientInsets(), (TRect{Case.Inset, Case.Inset, Case.Inset, Case.Inset}));
    EXPECT_EQ(Panel.ClientWidth(), 185 - 2 * Case.Inset);
  }
  TPanel Panel(nullptr);
  EXPECT_EQ(Panel.Color(), clBtnFace);
  EXPECT_THROW(Panel.SetBevelWidth(0), EInvalidOperation);
  EXPECT_THROW(Panel.SetBorderWidth(-1), EInvalidOperation);
}

}  // namespace
