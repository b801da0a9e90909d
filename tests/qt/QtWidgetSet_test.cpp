#include "vcl/widgetset/qt/QtWidgetSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdlib>

#include "qt/QtTesting.h"
#include "vcl/Dialogs.h"
#include "vcl/Timers.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace {

using namespace vcl;

class QtWidgetSetTest : public qttest::QtFormTest {};

TEST_F(QtWidgetSetTest, ScreenCursorAndClipboardAreTheSystems) {
  QRect Geometry = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(Screen()->Width(), Geometry.width());
  EXPECT_EQ(Screen()->Height(), Geometry.height());
  EXPECT_EQ(Screen()->PixelsPerInch(),
            std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
  SetCursorPos(Point(31, 47));
  EXPECT_EQ(QCursor::pos(), QPoint(31, 47));
  EXPECT_EQ(GetCursorPos(), Point(31, 47));
  WidgetSet().SetClipboardText("caf\xC3\xA9");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\xC3\xA9"));
  QGuiApplication::clipboard()->setText("from Qt");
  EXPECT_EQ(WidgetSet().ClipboardText(), "from Qt");
}

TEST_F(QtWidgetSetTest, BeepsAndMessageBoxesAreToldAsTheyHappen) {
  Beep();
  ShowMessage("Saved");  // answered at once in this run
  EXPECT_EQ(Log, (std::vector<std::string>{"beep", "message: Saved"}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtWidgetSetTest, InitializeChoosesQtWhereItHasSomewhereToPutWindows) {
  std::unique_ptr<TWidgetSet> Tests = SetWidgetSet(nullptr);
  Application()->Initialize();  // QT_QPA_PLATFORM is set for this run
  EXPECT_NE(dynamic_cast<TQtWidgetSet*>(&WidgetSet()), nullptr);
  setenv("ZEL_WIDGETSET", "headless", 1);
  SetWidgetSet(nullptr);
  Application()->Initialize();
  unsetenv("ZEL_WIDGETSET");
  EXPECT_NO_THROW(HeadlessWidgetSet());
  SetWidgetSet(std::move(Tests));
}

TEST_F(QtWidgetSetTest, BoxesAndUntitledWindowsCarryTheApplicationsTitle) {
  struct TSeen {
    QMessageBox::Icon Icon = QMessageBox::Question;
    QString Title;
  };
  // Looks at the box while it is up (the run's own answer comes after).
  auto Watch = [](TSeen& Seen) {
    QTimer::singleShot(0, [&Seen] {
      if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Seen.Icon = Box->icon();
        Seen.Title = Box->windowTitle();
      }
    });
  };
  Application()->SetTitle("Orders");
  TSeen Error, Plain;
  Watch(Error);
  Application()->ShowException(EConvertError("'x' is not a valid number"));
  Watch(Plain);
  ShowMessage("Saved");
  EXPECT_EQ(Error.Icon, QMessageBox::Critical);
  EXPECT_EQ(Error.Title, "Orders");
  EXPECT_EQ(Plain.Icon, QMessageBox::NoIcon);
  EXPECT_EQ(Plain.Title, "Orders");
  Application()->SetTitle("");
  Show();
  EXPECT_EQ(qttest::WidgetOf(*Form)->windowTitle(), "qt_tests");  // the program's name
}

TEST_F(QtWidgetSetTest, TextIsMeasuredInTheFont) {
  TFont Font;
  Font.SetHeight(-14);
  QFontMetrics Metrics(ToQFont(Font));
  TSize Size = WidgetSet().TextExtent(Font, "Wg 12");
  EXPECT_EQ(Size.cx, Metrics.horizontalAdvance("Wg 12"));
  EXPECT_EQ(Size.cy, Metrics.height());
  EXPECT_GT(WidgetSet().TextExtent(Font, "WWWW").cx, WidgetSet().TextExtent(Font, "WW").cx);
}

TEST_F(QtWidgetSetTest, TheLoopRunsUntilTheMainFormIsClosed) {
  Show();
  Application()->SetMainForm(Form.get());
  bool Closed = false;
  QTimer::singleShot(0, [&] {
    Closed = true;
    qttest::WidgetOf(*Form)->close();  // the window manager's close button
  });
  Application()->Run();
  EXPECT_TRUE(Closed);
  EXPECT_FALSE(Form->Visible());
  Application()->SetMainForm(nullptr);
  // Asked to end before it runs, the loop returns at once.
  WidgetSet().Terminate();
  WidgetSet().Run();
}

// Qt's image readers show what the common decoders cannot: a JPEG picture stored in a form.
TEST_F(QtWidgetSetTest, PicturesAreReadWithQtsImageReaders) {
  QImage Red(3, 2, QImage::Format_RGB32);
  Red.fill(QColor(255, 0, 0));
  QByteArray Jpeg;
  QBuffer Buffer(&Jpeg);
  Buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Red.save(&Buffer, "JPEG", 100));
  std::string File(Jpeg.constData(), static_cast<size_t>(Jpeg.size()));
  std::string Size(4, '\0');
  for (int I = 0; I < 4; ++I)
    Size[static_cast<size_t>(I)] = static_cast<char>(File.size() >> (8 * I));
  const std::string Data = "\x0ATJPEGImage" + Size + File;
  vcl::TPicture Picture;
  Picture.SetData(Data);
  EXPECT_EQ(Picture.Width(), 3);
  EXPECT_EQ(Picture.Height(), 2);
  EXPECT_GT(vcl::ColorToRGB(Picture.Bitmap().Pixels(1, 1)) & 0xFF, 0xF0u);  // red
  EXPECT_EQ(Picture.Data(), Data);
}

// A timer on Qt is a real one: waiting lets it fire as often as its interval fits, and a
// handler that disables it stops it.
TEST_F(QtWidgetSetTest, ATimerFiresWhileTheLoopRuns) {
  TTimer Tick(nullptr);
  Tick.SetInterval(20);
  int Ticks = 0;
  Tick.SetOnTimer([&](TObject*) {
    if (++Ticks == 3) Tick.SetEnabled(false);
  });
  WidgetSet().Wait(400);
  EXPECT_EQ(Ticks, 3);
  Tick.SetEnabled(true);
  Tick.SetEnabled(false);  // stopped before it is due
  WidgetSet().Wait(60);
  EXPECT_EQ(Ticks, 3);
}

}  // namespace
