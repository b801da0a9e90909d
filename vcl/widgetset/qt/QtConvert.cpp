#include "vcl/widgetset/qt/QtConvert.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <cmath>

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

std::optional<QColor> ToQColor(TColor Color) {
  if (Color == clNone || Color == clDefault) return std::nullopt;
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
  int Height = Font.Height();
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
