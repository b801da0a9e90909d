#include "vcl/widgetset/qt/QtPaintedPeers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StatusBars.h"
#include "vcl/StdCtrls.h"
#include "vcl/StdLabels.h"

namespace {

using namespace vcl;
using qttest::WidgetOf;

class QtPaintedPeersTest : public qttest::QtFormTest {
 protected:
  static QImage Picture(const TControl& Control) { return WidgetOf(Control)->grab().toImage(); }
  // Whether any pixel of Image has Color.
  static bool Shows(const QImage& Image, const QColor& Color) {
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X)
        if (Image.pixelColor(X, Y) == Color) return true;
    return false;
  }
};

TEST_F(QtPaintedPeersTest, ALabelDrawsItsCaptionOnItsColourUnlessTransparent) {
  Form->SetColor(clBlue);
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Form.get());
  Label->SetAutoSize(false);
  Label->SetBounds(8, 8, 120, 20);
  Label->SetColor(clYellow);
  Label->Font()->SetColor(clRed);
  Label->SetCaption("&Name");
  Show();
  QImage Image = Picture(*Label);
  EXPECT_EQ(Image.pixelColor(Image.width() - 1, 0), QColor(255, 255, 0));
  EXPECT_TRUE(Shows(Image, QColor(255, 0, 0)));  // the caption
  Label->SetCaption("");
  EXPECT_FALSE(Shows(Picture(*Label), QColor(255, 0, 0)));
  Label->SetTransparent(true);
  Image = WidgetOf(*Form)->grab(QRect(8, 8, 120, 20)).toImage();
  EXPECT_EQ(Image.pixelColor(Image.width() - 1, 0), QColor(0, 0, 255));  // the form shows through
}

TEST_F(QtPaintedPeersTest, APanelDrawsItsBevelsAndPlacesItsChildrenInside) {
  auto* Panel = new TPanel(Form.get());
  Panel->SetParent(Form.get());
  Panel->SetBounds(10, 10, 200, 100);
  Panel->SetBevelWidth(2);
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Panel);
  Label->SetBounds(0, 0, 50, 20);
  Show();
  QImage Image = Picture(*Panel);
  const QPalette Desktop = QGuiApplication::palette();
  QColor Light(Desktop.color(QPalette::Light).rgb()), Shadow(Desktop.color(QPalette::Dark).rgb());
  EXPECT_EQ(Image.pixelColor(0, 0), Light);  // raised: light above and left
  EXPECT_EQ(Image.pixelColor(1, 50), Light);
  EXPECT_EQ(Image.pixelColor(199, 50), Shadow);
  EXPECT_EQ(Image.pixelColor(100, 98), Shadow);
  EXPECT_EQ(Image.pixelColor(100, 50), QColor(Desktop.color(QPalette::Window).rgb()));  // clBtnFace
  EXPECT_EQ(WidgetOf(*Label)->pos(), QPoint(2, 2));  // the client area starts inside the bevel
  Panel->SetBevelOuter(bvLowered);
  Image = Picture(*Panel);
  EXPECT_EQ(Image.pixelColor(0, 0), Shadow);
  EXPECT_EQ(Image.pixelColor(199, 50), Light);
}

TEST_F(QtPaintedPeersTest, ALabelLiesUnderTheWindowsBesideIt) {
  auto* Edit = Add<TEdit>("Edit1");
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Form.get());
  Label->SetAutoSize(false);
  Label->SetBounds(0, 0, 200, 40);  // over the edit, and made after it
  Label->SetColor(clYellow);
  Show();
  QWidget* Window = WidgetOf(*Form);
  QPoint InEdit = WidgetOf(*Edit)->geometry().center();
  EXPECT_EQ(Window->childAt(InEdit), WidgetOf(*Edit));
}

// The bar lies along the bottom of the form and draws each panel's text inside the panel's
// rectangle; with SimplePanel it shows the simple text instead.
TEST_F(QtPaintedPeersTest, AStatusBarDrawsItsPanelsOrItsSimpleText) {
  auto* Bar = new TStatusBar(Form.get());
  Bar->SetParent(Form.get());
  Bar->Font()->SetColor(clRed);
  Bar->Panels()->Add()->SetText("Ready");
  Bar->Panels()->Add()->SetText("");
  Show();
  QWidget* W = WidgetOf(*Bar);
  EXPECT_EQ(W->geometry(), QRect(0, Form->ClientHeight() - 19, Form->ClientWidth(), 19));
  // The text is drawn smoothed: some pixels of it are mostly red.
  auto ShowsText = [](const QImage& Image) {
    for (int Y = 0; Y < Image.height(); ++Y)
      for (int X = 0; X < Image.width(); ++X)
        if (QColor C = Image.pixelColor(X, Y); C.red() > 180 && C.green() < 90) return true;
    return false;
  };
  auto PanelShowsText = [&](int Index) {
    const TRect R = Bar->PanelRect(Index);
    return ShowsText(Picture(*Bar).copy(R.Left, R.Top, R.Width(), R.Height()));
  };
  EXPECT_TRUE(PanelShowsText(0));
  EXPECT_FALSE(PanelShowsText(1));
  Bar->SetSimplePanel(true);
  EXPECT_FALSE(ShowsText(Picture(*Bar)));
  Bar->SetSimpleText("Saved");
  EXPECT_TRUE(ShowsText(Picture(*Bar)));
}

}  // namespace
