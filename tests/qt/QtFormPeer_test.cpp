#include "vcl/widgetset/qt/QtFormPeer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace vcl;
using qttest::WidgetOf;

class QtFormPeerTest : public qttest::QtFormTest {};

TEST_F(QtFormPeerTest, TheWindowHasTheFormsBoundsCaptionAndBorder) {
  Form->SetCaption("Orders");
  Form->SetBorderStyle(bsSingle);
  Show();
  QWidget* Window = WidgetOf(*Form);
  EXPECT_TRUE(Window->isWindow());
  EXPECT_EQ(Window->windowTitle(), "Orders");
  EXPECT_EQ(Window->size(), QSize(360, 240));
  EXPECT_EQ(Window->minimumSize(), Window->maximumSize());  // no sizing frame
  EXPECT_FALSE(Window->windowFlags() & Qt::FramelessWindowHint);
  Form->SetCaption("Orders 2");
  EXPECT_EQ(Window->windowTitle(), "Orders 2");
  Form->SetBounds(50, 60, 300, 200);
  EXPECT_EQ(Window->size(), QSize(300, 200));
}

TEST_F(QtFormPeerTest, BorderStyleNoneIsAFramelessPopUp) {
  Form->SetBorderStyle(bsNone);
  Show();
  QWidget* Window = WidgetOf(*Form);
  EXPECT_TRUE(Window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(Window->windowType(), Qt::Tool);
}

TEST_F(QtFormPeerTest, TheUserResizingTheWindowIsToldToTheForm) {
  Form->SetBorderStyle(bsSizeable);
  Show();
  WidgetOf(*Form)->resize(420, 300);
  EXPECT_EQ(Form->Width(), 420);
  EXPECT_EQ(Form->Height(), 300);
}

TEST_F(QtFormPeerTest, ClosingTheWindowAsksTheForm) {
  TCloseAction Answer = caNone;
  int Asked = 0;
  Form->SetOnClose([&](TObject*, TCloseAction& Action) {
    ++Asked;
    Action = Answer;
  });
  Show();
  QWidget* Window = WidgetOf(*Form);
  EXPECT_FALSE(Window->close());  // OnClose keeps it
  EXPECT_EQ(Asked, 1);
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(Form->Visible());
  Answer = caHide;
  Window->close();
  EXPECT_EQ(Asked, 2);
  EXPECT_FALSE(Form->Visible());
  EXPECT_FALSE(Window->isVisible());
}

TEST_F(QtFormPeerTest, KeysReachTheFormWhenNoControlHasTheFocus) {
  std::vector<Word> Keys;
  Form->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { Keys.push_back(Key); });
  Show();
  QTest::keyClick(WidgetOf(*Form), Qt::Key_F5);
  EXPECT_EQ(Keys, std::vector<Word>{VK_F5});
}

TEST_F(QtFormPeerTest, AScreenshotIsTheFormsPicture) {
  Form->SetColor(clRed);
  auto* Edit = Add<TEdit>("Edit1");
  Edit->SetText("shown");
  QTemporaryDir Dir;
  std::string File = Dir.filePath("form.png").toStdString();
  EXPECT_THROW(WidgetSet().Screenshot(*Form, File), EInvalidOperation);  // not shown yet
  Show();
  WidgetSet().Screenshot(*Form, File);
  QImage Picture(QString::fromStdString(File));
  ASSERT_FALSE(Picture.isNull());
  EXPECT_EQ(Picture.size() / Picture.devicePixelRatio(), QSize(360, 240));
  EXPECT_EQ(Picture.pixelColor(Picture.width() - 2, Picture.height() - 2), QColor(255, 0, 0));
  EXPECT_NE(Picture.pixelColor(12 * Picture.devicePixelRatio(), 20 * Picture.devicePixelRatio()),
            QColor(255, 0, 0));
  EXPECT_THROW(WidgetSet().Screenshot(*Form, Dir.filePath("no/such/folder/x.png").toStdString()),
               EConvertError);
}

TEST_F(QtFormPeerTest, SystemColoursFollowTheDesktopsPaletteAsItChanges) {
  auto* Edit = Add<TEdit>("Edit1");  // clWindow on clBtnFace, text in clWindowText
  auto* Red = Add<TEdit>("Edit2");
  Red->SetColor(clRed);
  Show();
  const QPalette Desktop = QApplication::palette();
  QPalette Changed = Desktop;
  Changed.setColor(QPalette::Window, QColor(10, 20, 30));
  Changed.setColor(QPalette::Base, QColor(40, 50, 60));
  Changed.setColor(QPalette::Text, QColor(70, 80, 90));
  QApplication::setPalette(Changed);
  QCoreApplication::processEvents();
  QImage Picture = WidgetOf(*Form)->grab().toImage();
  EXPECT_EQ(Picture.pixelColor(Picture.width() - 2, Picture.height() - 2), QColor(10, 20, 30));
  EXPECT_EQ(WidgetOf(*Edit)->palette().color(QPalette::Base), QColor(40, 50, 60));
  EXPECT_EQ(WidgetOf(*Edit)->palette().color(QPalette::Text), QColor(70, 80, 90));
  EXPECT_EQ(WidgetOf(*Red)->palette().color(QPalette::Base), QColor(255, 0, 0));  // its own
  QApplication::setPalette(Desktop);
  QCoreApplication::processEvents();
  EXPECT_EQ(WidgetOf(*Edit)->palette().color(QPalette::Base), Desktop.color(QPalette::Base));
}

}  // namespace
