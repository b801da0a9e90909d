#include "vcl/widgetset/qt/QtImagePeers.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>

#include "qt/QtTesting.h"
#include "vcl/ImageControls.h"

namespace {

using namespace vcl;

class QtImagePeers : public qttest::QtFormTest {};

// The label shows the picture's colours, stretched to the control when asked; the frame draws
// the bevel's shape.
TEST_F(QtImagePeers, TheImageAndTheBevelShowTheControls) {
  auto* Image = Add<TImage>("Img", 40);
  auto* Bevel = Add<TBevel>("Bev", 100);
  TBitmap Bitmap;
  Bitmap.SetSize(4, 2);
  Bitmap.SetPixels(1, 0, clRed);
  TPicture Picture;
  Picture.Assign(Bitmap);
  Image->SetPicture(&Picture);
  Bevel->SetShape(bsTopLine);
  Show();
  auto* Label = qobject_cast<QLabel*>(qttest::WidgetOf(*Image));
  ASSERT_NE(Label, nullptr);
  QImage Shown = Label->pixmap().toImage();
  EXPECT_EQ(Shown.size(), QSize(4, 2));
  EXPECT_EQ(QColor(Shown.pixel(1, 0)), QColor(255, 0, 0));
  Image->SetStretch(true);
  EXPECT_EQ(Label->pixmap().size(), QSize(40, 24));
  auto* Frame = qobject_cast<QFrame*>(qttest::WidgetOf(*Bevel));
  ASSERT_NE(Frame, nullptr);
  EXPECT_EQ(Frame->frameShape(), QFrame::HLine);
}

}  // namespace
