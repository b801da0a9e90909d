#include "vcl/widgetset/qt/QtPageControlPeer.h"

#include <gtest/gtest.h>

#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/PageControls.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace vcl;
using qttest::WidgetOf;

// A page control of two pages with an edit on each, on a shown form.
class QtPageControlPeerTest : public qttest::QtFormTest {
 protected:
  void Build() {
    Pages = new TPageControl(Form.get());
    Pages->SetName("Pages");
    Pages->SetParent(Form.get());
    Pages->SetBounds(8, 8, 300, 180);
    for (const char* Name : {"First", "Second"}) {
      auto* Sheet = new TTabSheet(Form.get());
      Sheet->SetName(Name);
      Sheet->SetCaption(std::string("&") + Name);
      Sheet->SetPageControl(Pages);
      auto* Edit = new TEdit(Form.get());
      Edit->SetName(std::string("Ed") + Name);
      Edit->SetParent(Sheet);
      Edit->SetBounds(8, 8, 120, 21);
    }
    Pages->SetActivePage(Pages->Pages(0));
    Pages->SetOnChange([this](TObject*) { Log.push_back("change"); });
    Show();
  }
  TControl& Named(const char* Name) { return *dynamic_cast<TControl*>(Form->FindComponent(Name)); }

  TPageControl* Pages = nullptr;
};

// The sheets are windows inside the page control's and the edits inside theirs; only the
// active sheet's window is shown.
TEST_F(QtPageControlPeerTest, TheControlsOfAPageAreInsideItsWindow) {
  Build();
  QWidget* PagesWidget = WidgetOf(*Pages);
  QWidget* First = WidgetOf(*Pages->Pages(0));
  QWidget* Second = WidgetOf(*Pages->Pages(1));
  ASSERT_TRUE(PagesWidget && First && Second);
  EXPECT_EQ(First->parentWidget(), PagesWidget);
  EXPECT_EQ(WidgetOf(Named("EdSecond"))->parentWidget(), Second);
  EXPECT_TRUE(First->isVisible());
  EXPECT_FALSE(Second->isVisible());
  EXPECT_FALSE(WidgetOf(Named("EdSecond"))->isVisible());
  const TRect Display = Pages->DisplayRect();
  EXPECT_EQ(First->geometry(), QRect(Display.Left, Display.Top, Display.Width(), Display.Height()));
}

// A real click on the second tab shows its page; Ctrl+Tab typed into the edit of that page
// goes back to the first, with the focus on its edit.
TEST_F(QtPageControlPeerTest, ATabClickAndCtrlTabChangeThePage) {
  Build();
  const TRect Tab = Pages->TabRect(1);
  QTest::mouseClick(WidgetOf(*Pages), Qt::LeftButton, {}, QPoint(Tab.Left + 4, Tab.Top + 4));
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
  EXPECT_TRUE(WidgetOf(*Pages->Pages(1))->isVisible());
  EXPECT_FALSE(WidgetOf(*Pages->Pages(0))->isVisible());
  EXPECT_TRUE(Pages->Focused());
  auto& EdSecond = dynamic_cast<TWinControl&>(Named("EdSecond"));
  EdSecond.SetFocus();
  QTest::keyClick(WidgetOf(EdSecond), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
  EXPECT_TRUE(dynamic_cast<TWinControl&>(Named("EdFirst")).Focused());
  QTest::keyClick(WidgetOf(Named("EdFirst")), Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
  EXPECT_EQ(Log, (std::vector<std::string>{"change", "change", "change"}));
}

}  // namespace
