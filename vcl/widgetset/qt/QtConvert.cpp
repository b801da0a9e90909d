#include "vcl/widgetset/qt/QtConvert.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vcl {

int QStringIndex(const QString& S, int CharPos) {
  int Index = 0;
  for (int Count = 0; Count < CharPos && Index < S.size(); ++Count)
    Index += S.at(Index).isHighSurrogate() && Index + 1 < S.size() ? 2 : 1;
  return Index;
}

int CharPosition(const QString& S, int Index) {
  int Count = 0;
  for (int I = 0; I < Index && I < S.size(); ++I)
    if (!S.at(I).isLowSurrogate() || I == 0 || !S.at(I - 1).isHighSurrogate()) ++Count;
  return Count;
}

namespace {

// The desktop palette's colour for a system colour (indexed like the system colours), or
// nullopt for those it has no like of.
std::optional<QColor> DesktopColor(std::uint32_t Index) {
  const QPalette Palette = QGuiApplication::palette();
  auto Role = [&Palette](QPalette::ColorRole R, QPalette::ColorGroup G = QPalette::Active) {
    return std::optional<QColor>(Palette.color(G, R));
  };
  switch (Index) {
    case 0: return Role(QPalette::Button);                     // scroll bar
    case 1: return Role(QPalette::Window);                     // desktop background
    case 2: return Role(QPalette::Highlight);                  // active caption
    case 4: return Role(QPalette::Window);                     // menu
    case 5: return Role(QPalette::Base);                       // window
    case 6: return Role(QPalette::Shadow);                     // window frame
    case 7: return Role(QPalette::WindowText);                 // menu text
    case 8: return Role(QPalette::Text);                       // window text
    case 9: return Role(QPalette::HighlightedText);            // caption text
    case 12: return Role(QPalette::Dark);                      // application work space
    case 13: return Role(QPalette::Highlight);                 // highlight
    case 14: return Role(QPalette::HighlightedText);           // highlight text
    case 15: return Role(QPalette::Window);                    // button face: forms and panels
    case 16: return Role(QPalette::Dark);                      // button shadow
    case 17: return Role(QPalette::Text, QPalette::Disabled);  // gray text
    case 18: return Role(QPalette::ButtonText);                // button text
    case 20: return Role(QPalette::Light);                     // button highlight
    case 21: return Role(QPalette::Shadow);                    // 3D dark shadow
    case 22: return Role(QPalette::Midlight);                  // 3D light
    case 23: return Role(QPalette::ToolTipText);               // info text
    case 24: return Role(QPalette::ToolTipBase);               // info background
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<QColor> ToQColor(TColor Color) {
  if (Color == clNone || Color == clDefault) return std::nullopt;
  const auto Value = static_cast<std::uint32_t>(Color);
  if ((Value & 0x80000000u) != 0 && QGuiApplication::instance())
    if (auto Desktop = DesktopColor(Value & 0xFFu)) return Desktop;
  std::uint32_t Rgb = ColorToRGB(Color);
  return QColor(Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF);
}

namespace {

// The writing system a font's character set is for; Any for the Latin ones.
QFontDatabase::WritingSystem WritingSystemOf(TFontCharset Charset) {
  switch (Charset) {
    case GB2312_CHARSET: return QFontDatabase::SimplifiedChinese;
    case CHINESEBIG5_CHARSET: return QFontDatabase::TraditionalChinese;
    case SHIFTJIS_CHARSET: return QFontDatabase::Japanese;
    case HANGEUL_CHARSET:
    case JOHAB_CHARSET: return QFontDatabase::Korean;
    default: return QFontDatabase::Any;
  }
}

// The family to draw Font with: its own when installed; for a font of an East Asian
// character set that is missing (SimSun, "宋体", on most Linux systems), the first installed
// family that writes that script; otherwise the name as it is, which Qt's own matching
// replaces by the default family.
QString FamilyOf(const TFont& Font) {
  const QString Name = ToQString(Font.Name());
  const QFontDatabase::WritingSystem System = WritingSystemOf(Font.Charset());
  if (System == QFontDatabase::Any || QFontDatabase::hasFamily(Name)) return Name;
  const QStringList Families = QFontDatabase::families(System);
  return Families.isEmpty() ? Name : Families.first();
}

}  // namespace

QRect WidgetGeometry(std::int64_t Left, std::int64_t Top, int Width, int Height, int MinSize) {
  const int W = std::clamp(Width, MinSize, QWIDGETSIZE_MAX);
  const int H = std::clamp(Height, MinSize, QWIDGETSIZE_MAX);
  auto Place = [](std::int64_t Position, int Size) {
    return static_cast<int>(std::clamp<std::int64_t>(Position, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max() - Size));
  };
  return QRect(Place(Left, W), Place(Top, H), W, H);
}

QFont ToQFont(const TFont& Font) {
  QFont Q(FamilyOf(Font));
  // Fonts of the other platform are rarely installed; the hint picks a like one.
  Q.setStyleHint(Font.Pitch() == fpFixed ? QFont::TypeWriter : QFont::SansSerif);
  Q.setFixedPitch(Font.Pitch() == fpFixed);
  TFontStyles Style = Font.Style();
  Q.setBold(Style.Contains(fsBold));
  Q.setItalic(Style.Contains(fsItalic));
  Q.setUnderline(Style.Contains(fsUnderline));
  Q.setStrikeOut(Style.Contains(fsStrikeOut));
  // Qt's font engines draw glyphs of a few thousand pixels at most; a larger height (up to
  // -2147483648, whose negation has no int) is drawn at the largest.
  constexpr std::int64_t MaxPixels = 4096;
  const int Height =
      static_cast<int>(std::clamp<std::int64_t>(Font.Height(), -MaxPixels, MaxPixels));
  if (Height < 0) {
    Q.setPixelSize(-Height);
  } else if (Height > 0) {
    Q.setPixelSize(Height);
    int Cell = QFontMetrics(Q).height();
    if (Cell > 0)
      Q.setPixelSize(std::max(1, static_cast<int>(std::lround(double(Height) * Height / Cell))));
  }
  return Q;
}

namespace {
// Day 0 of TDateTime.
const QDate Epoch(1899, 12, 30);
}  // namespace

QDate ToQDate(TDateTime Value) { return Epoch.addDays(static_cast<qint64>(std::trunc(Value))); }

TDateTime FromQDate(const QDate& Value) { return static_cast<TDateTime>(Epoch.daysTo(Value)); }

}  // namespace vcl
