#include "vcl/PageControls.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;
using ctltest::TCtlProbe;

// After A, B and C of the fixture: a page control with four pages, E1 and E2 on the first,
// F1 on the second, G1 on the third (whose tab is hidden) and nothing on the fourth.
class PageControls : public ::testing::Test, public ctltest::ControlFixture {
 protected:
  PageControls() {
    Pages = new TPageControl(Form.get());
    Pages->SetName("Pages");
    Pages->SetParent(Form.get());
    Pages->SetBounds(0, 80, 300, 200);
    for (const char* Name : {"Sheet1", "Sheet2", "Sheet3", "Sheet4"}) {
      auto* Sheet = new TTabSheet(Form.get());
      Sheet->SetName(Name);
      Sheet->SetCaption(Name);
      Sheet->SetPageControl(Pages);
    }
    E1 = AddProbe("E1", Pages->Pages(0));
    E2 = AddProbe("E2", Pages->Pages(0));
    F1 = AddProbe("F1", Pages->Pages(1));
    AddProbe("G1", Pages->Pages(2));
    Pages->Pages(2)->SetTabVisible(false);
    Pages->SetActivePage(Pages->Pages(0));
    Pages->SetOnChanging([this](TObject*, bool& Allow) {
      Events.push_back("changing");
      Allow = !Refuse;
    });
    Pages->SetOnChange([this](TObject*) { Events.push_back("change"); });
    Form->Show();
  }

  std::string Focused() const {
    TWinControl* C = Form->ActiveControl();
    return C ? C->Name() : "";
  }

  TPageControl* Pages;
  TCtlProbe* E1;
  TCtlProbe* E2;
  TCtlProbe* F1;
  std::vector<std::string> Events;
  bool Refuse = false;
};

// Ctrl+Tab and Ctrl+PageDown go forward, with Shift or PageUp back, over the pages with a tab,
// from any control on the page control; the focus moves into the new page (onto the page
// control when the page has nothing to focus). With the focus on the tabs the arrows step
// without wrapping, and the focus stays. A refused change leaves page and focus.
TEST_F(PageControls, KeysChangeThePageFromAnyControlInside) {
  struct {
    const char* Start;  // the control the stroke starts on
    Word Key;
    TShiftState Shift;
    bool Refuse;
    const char* Page;
    const char* Focus;
    std::vector<std::string> Events;
  } Steps[] = {
      {"E2", VK_TAB, {ssCtrl}, false, "Sheet2", "F1", {"changing", "change"}},
      {"F1", VK_TAB, {ssCtrl}, false, "Sheet4", "Pages", {"changing", "change"}},
      {"Pages", VK_TAB, {ssCtrl, ssShift}, false, "Sheet2", "Pages", {"changing", "change"}},
      {"Pages", VK_LEFT, {}, false, "Sheet1", "Pages", {"changing", "change"}},
      {"Pages", VK_LEFT, {}, false, "Sheet1", "Pages", {}},
      {"Pages", VK_RIGHT, {}, false, "Sheet2", "Pages", {"changing", "change"}},
      {"F1", VK_NEXT, {ssCtrl}, true, "Sheet2", "F1", {"changing"}},
      {"F1", VK_NEXT, {ssCtrl}, false, "Sheet4", "Pages", {"changing", "change"}},
      {"Pages", VK_PRIOR, {ssCtrl}, false, "Sheet2", "Pages", {"changing", "change"}},
      {"Pages", VK_TAB, {ssCtrl}, false, "Sheet4", "Pages", {"changing", "change"}},
      {"Pages", VK_TAB, {ssCtrl}, false, "Sheet1", "Pages", {"changing", "change"}},
      {"E1", VK_TAB, {ssCtrl, ssShift}, false, "Sheet4", "Pages", {"changing", "change"}},
      {"A", VK_TAB, {ssCtrl}, false, "Sheet4", "A", {}},  // outside: not the page control's
  };
  for (const auto& S : Steps) {
    auto* Start = dynamic_cast<TWinControl*>(Form->FindComponent(S.Start));
    if (Pages->ActivePage() != Start->Parent() && Start != Pages && Start->Parent() != Form.get())
      Pages->SetActivePage(dynamic_cast<TTabSheet*>(Start->Parent()));
    Form->SetFocusedControl(Start);
    Events.clear();
    Refuse = S.Refuse;
    Start->HandleKeyStroke(S.Key, S.Shift, S.Key == VK_TAB ? '\t' : '\0');
    const std::string What = std::string(S.Start) + " key " + std::to_string(S.Key);
    EXPECT_EQ(Pages->ActivePage()->Name(), S.Page) << What;
    EXPECT_EQ(Focused(), S.Focus) << What;
    EXPECT_EQ(Events, S.Events) << What;
  }
  EXPECT_TRUE(Errors.empty());
}

// Only the active page and what is on it are shown; the others are out of the tab order.
TEST_F(PageControls, ControlsOnHiddenPagesAreNotShownNorInTheTabOrder) {
  EXPECT_TRUE(E1->Showing());
  EXPECT_FALSE(F1->Showing());
  EXPECT_FALSE(HeadlessPeer(*Pages->Pages(1))->Visible());
  EXPECT_TRUE(HeadlessPeer(*Pages->Pages(0))->Visible());
  Form->SetFocusedControl(E2);
  E2->HandleKeyStroke(VK_TAB, {}, '\t');
  EXPECT_EQ(Focused(), "A");  // past F1 and G1, round to the start
  Form->SetFocusedControl(E1);
  E1->HandleKeyStroke(VK_TAB, {ssShift}, '\t');
  EXPECT_EQ(Focused(), "Pages");
  Pages->SetActivePage(Pages->Pages(1));
  EXPECT_TRUE(F1->CanFocus());
  EXPECT_FALSE(E1->CanFocus());
  EXPECT_EQ(Pages->TabIndex(), 1);
  Pages->SetActivePage(Pages->Pages(2));  // the program may show a page without a tab
  EXPECT_EQ(Pages->TabIndex(), -1);
  EXPECT_EQ(Pages->ActivePageIndex(), 2);
  Pages->SetTabIndex(2);  // the fourth page, the third tab
  EXPECT_EQ(Pages->ActivePage()->Name(), "Sheet4");
  EXPECT_TRUE(Events.empty());  // the program's changes fire nothing
  // Every page covers the area under the tabs.
  for (int I = 0; I < Pages->PageCount(); ++I)
    EXPECT_EQ(Pages->Pages(I)->BoundsRect(), Pages->DisplayRect());
  EXPECT_EQ(Pages->DisplayRect(), Rect(4, 24, 296, 196));
}

// A click on a tab focuses the tabs and changes the page as a user does; a click beside the
// tabs changes nothing.
TEST_F(PageControls, ClickingATabChangesThePage) {
  Form->SetFocusedControl(E1);
  const TRect Second = Pages->TabRect(1);
  EXPECT_EQ(Second.Left, Pages->TabRect(0).Right);
  Pages->HandleMouseClick(Second.Left + 3, Second.Top + 3);
  EXPECT_EQ(Pages->ActivePage()->Name(), "Sheet2");
  EXPECT_EQ(Focused(), "Pages");
  EXPECT_EQ(Events, (std::vector<std::string>{"changing", "change"}));
  Events.clear();
  const TRect Last = Pages->TabRect(2);
  Pages->HandleMouseClick(Last.Right + 5, Last.Top + 3);
  EXPECT_EQ(Pages->IndexOfTabAt(Last.Right + 5, Last.Top + 3), -1);
  EXPECT_EQ(Pages->ActivePage()->Name(), "Sheet2");
  Refuse = true;
  Pages->HandleMouseClick(Last.Left + 1, Last.Top + 1);
  EXPECT_EQ(Pages->ActivePage()->Name(), "Sheet2");
  EXPECT_EQ(Events, (std::vector<std::string>{"changing"}));
}

// A page's bounds and visibility are not stored; ActivePage, TabVisible and the designers'
// values are, and the text is written back as it was read.
TEST_F(PageControls, StreamedAsTheClassLibraryStoresThem) {
  const std::string Text =
      "object F: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 320\n"
      "  Height = 240\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object P: TPageControl\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 289\n"
      "    Height = 193\n"
      "    ActivePage = Two\n"
      "    TabOrder = 0\n"
      "    object One: TTabSheet\n"
      "      Caption = '&One'\n"
      "      ExplicitLeft = 4\n"
      "      ExplicitTop = 24\n"
      "      ExplicitWidth = 281\n"
      "      ExplicitHeight = 165\n"
      "      object Ed: TEdit\n"
      "        Left = 8\n"
      "        Top = 8\n"
      "        Width = 121\n"
      "        Height = 21\n"
      "        TabOrder = 0\n"
      "      end\n"
      "    end\n"
      "    object Two: TTabSheet\n"
      "      Caption = 'Two'\n"
      "    end\n"
      "    object Three: TTabSheet\n"
      "      Caption = 'Three'\n"
      "      TabVisible = False\n"
      "    end\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* P = dynamic_cast<TPageControl*>(Root->FindComponent("P"));
  ASSERT_NE(P, nullptr);
  ASSERT_EQ(P->PageCount(), 3);
  EXPECT_EQ(P->ActivePage()->Name(), "Two");
  EXPECT_FALSE(P->Pages(0)->Visible());
  EXPECT_TRUE(P->Pages(1)->Visible());
  EXPECT_FALSE(P->Pages(2)->TabVisible());
  EXPECT_EQ(P->Pages(0)->BoundsRect(), Rect(4, 24, 285, 189));
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

}  // namespace
