#include "vcl/widgetset/qt/QtButtonPeers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/Buttons.h"
#include "vcl/CheckBoxes.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace vcl;
using qttest::WidgetOf;

class QtButtonPeersTest : public qttest::QtFormTest {};

TEST_F(QtButtonPeersTest, AButtonClickTakesTheFocusThenClicks) {
  auto* Edit = Add<TEdit>("Edit1");
  auto* Button = Add<TButton>("Button1", 80);
  Button->SetCaption("&Save");
  std::vector<std::string> Events;
  Edit->SetOnExit([&](TObject*) { Events.push_back("exit Edit1"); });
  Button->SetOnClick(
      [&](TObject*) { Events.push_back(Button->Focused() ? "click, focused" : "click"); });
  Show();
  auto* Q = qobject_cast<QPushButton*>(WidgetOf(*Button));
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->text(), "&Save");
  QTest::mouseClick(Q, Qt::LeftButton);
  EXPECT_EQ(Events, (std::vector<std::string>{"exit Edit1", "click, focused"}));
  EXPECT_EQ(QApplication::focusWidget(), Q);
  QTest::keyClick(Q, Qt::Key_Space);  // the button's own key
  EXPECT_EQ(Events.back(), "click, focused");
  EXPECT_EQ(Events.size(), 3u);
}

TEST_F(QtButtonPeersTest, ASpeedButtonShowsItsGlyphAndLeavesTheFocus) {
  auto* Edit = Add<TEdit>("Edit1");
  auto* Speed = new TSpeedButton(Form.get());
  Speed->SetParent(Form.get());
  Speed->SetBounds(200, 8, 24, 24);
  TBitmap Glyph;
  Glyph.SetSize(4, 3);
  Glyph.SetPixels(0, 2, clFuchsia);  // the lower-left pixel: the transparent colour
  Glyph.SetPixels(1, 0, clFuchsia);
  Glyph.SetPixels(2, 1, clNavy);
  Speed->SetGlyph(&Glyph);
  int Clicks = 0;
  Speed->SetOnClick([&](TObject*) { ++Clicks; });
  Show();
  auto* Q = qobject_cast<QToolButton*>(WidgetOf(*Speed));
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->iconSize(), QSize(4, 3));
  EXPECT_FALSE(Q->icon().isNull());
  QTest::mouseClick(Q, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(QApplication::focusWidget(), qttest::LineEditOf(*Edit));

  QImage Image = GlyphImage(Glyph);
  EXPECT_EQ(qAlpha(Image.pixel(0, 2)), 0);
  EXPECT_EQ(qAlpha(Image.pixel(1, 0)), 0);
  EXPECT_EQ(Image.pixelColor(2, 1), QColor(0, 0, 0x80));
  EXPECT_EQ(Image.pixelColor(0, 0), QColor(255, 255, 255));

  Speed->SetFlat(true);
  EXPECT_TRUE(Q->autoRaise());
  Glyph.SetSize(0, 0);
  Speed->SetGlyph(&Glyph);
  EXPECT_TRUE(Q->icon().isNull());
}

// A bitmap button shows the first image of its glyph beside its caption, and on the right with
// blGlyphRight; the click is a button's.
TEST_F(QtButtonPeersTest, ABitmapButtonShowsItsGlyphAndClicks) {
  auto* Button = Add<TBitBtn>("Ok", 90);
  Button->SetKind(bkOK);
  TBitmap Glyph;
  Glyph.SetSize(32, 16);  // two images: up and disabled
  Glyph.SetPixels(0, 15, clSilver);
  Button->SetGlyph(&Glyph);
  int Clicks = 0;
  Button->SetOnClick([&](TObject*) { ++Clicks; });
  Show();
  auto* Q = qobject_cast<QPushButton*>(WidgetOf(*Button));
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->text(), "OK");
  EXPECT_FALSE(Q->icon().isNull());
  EXPECT_EQ(Q->iconSize(), QSize(16, 16));
  EXPECT_TRUE(Q->isDefault());
  Button->SetLayout(blGlyphRight);
  EXPECT_EQ(Q->layoutDirection(), Qt::RightToLeft);
  QTest::mouseClick(Q, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Button->Focused());
}

// Alt+letter reaches the form's accelerators through the window system's keys: once, with
// nothing typed into the focused edit.
TEST_F(QtButtonPeersTest, AltAndACaptionsLetterClicksItsButtonOrTogglesItsCheckBox) {
  auto* Edit = Add<TEdit>("Edit1");
  auto* Button = Add<TButton>("Button1", 80);
  Button->SetCaption("&Save");
  auto* Check = Add<TCheckBox>("Check1");
  Check->SetCaption("&Active");
  int Clicks = 0;
  Button->SetOnClick([&](TObject*) { ++Clicks; });
  Show();
  QTest::keyClick(qttest::LineEditOf(*Edit), Qt::Key_S, Qt::AltModifier);
  QTest::qWait(300);  // past any delayed click of the button's own
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->Text(), "");
  QTest::keyClick(qttest::LineEditOf(*Edit), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(Check->Checked());
  EXPECT_TRUE(Check->Focused());
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*Check));
  EXPECT_EQ(Clicks, 1);
}

}  // namespace
