#include "vcl/widgetset/qt/QtImagePeers.h"

#include <QImage>
#include <QPixmap>

#include "vcl/ImageControls.h"

namespace vcl {

namespace {

QImage PictureImage(const TBitmap& Bitmap, bool Transparent) {
  QImage Image(Bitmap.Width(), Bitmap.Height(), QImage::Format_ARGB32);
  TColor Clear = Bitmap.TransparentColor();
  for (int Y = 0; Y < Bitmap.Height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    for (int X = 0; X < Bitmap.Width(); ++X) {
      TColor C = Bitmap.Pixels(X, Y);
      std::uint32_t Rgb = ColorToRGB(C);
      Line[X] = Transparent && C == Clear ? qRgba(0, 0, 0, 0)
                                          : qRgb(Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF);
    }
  }
  return Image;
}

}  // namespace

TQtImagePeer::TQtImagePeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QLabel>(ParentWidget(Control))) {
  Invalidate();
}

void TQtImagePeer::SetBounds(int Left, int Top, int Width, int Height) {
  TQtPeer::SetBounds(Left, Top, Width, Height);
  Invalidate();  // a stretched picture follows the size
}

void TQtImagePeer::Invalidate() {
  auto* Label = static_cast<QLabel*>(Widget());
  auto* Image = dynamic_cast<TImage*>(&Control());
  if (!Label || !Image) return;
  const TBitmap& Bitmap = Image->Picture()->Bitmap();
  if (Bitmap.Empty()) {
    Label->clear();
    return;
  }
  QPixmap Pixmap = QPixmap::fromImage(PictureImage(Bitmap, Image->Transparent()));
  if (Image->Stretch())
    Pixmap = Pixmap.scaled(Label->size(),
                           Image->Proportional() ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
  Label->setAlignment(Image->Center() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  Label->setPixmap(Pixmap);
}

TQtBevelPeer::TQtBevelPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QFrame>(ParentWidget(Control))) {
  Invalidate();
}

void TQtBevelPeer::Invalidate() {
  auto* Frame = static_cast<QFrame*>(Widget());
  auto* Bevel = dynamic_cast<TBevel*>(&Control());
  if (!Frame || !Bevel) return;
  switch (Bevel->Shape()) {
    case bsBox:
    case bsFrame: Frame->setFrameShape(QFrame::Box); break;
    case bsTopLine:
    case bsBottomLine: Frame->setFrameShape(QFrame::HLine); break;
    case bsLeftLine:
    case bsRightLine: Frame->setFrameShape(QFrame::VLine); break;
    case bsSpacer: Frame->setFrameShape(QFrame::NoFrame); break;
  }
  Frame->setFrameShadow(Bevel->Style() == bsRaised ? QFrame::Raised : QFrame::Sunken);
  Frame->update();
}

}  // namespace vcl
