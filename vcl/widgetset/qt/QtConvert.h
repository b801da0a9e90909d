// Conversions between the class library's values and Qt's: UTF-8 text and character
// positions, colours, fonts and dates.
#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace vcl {

inline QString ToQString(const std::string& S) {
  return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}
inline std::string FromQString(const QString& S) { return S.toUtf8().toStdString(); }

// The class library counts characters (code points); QString counts UTF-16 units, two for a
// character outside the basic plane.
int QStringIndex(const QString& S, int CharPos);
int CharPosition(const QString& S, int Index);

// nullopt for clNone and clDefault: the window keeps Qt's colour. A system colour
// (clBtnFace, clWindow, clHighlight, ...) is the desktop palette's colour of the moment.
std::optional<QColor> ToQColor(TColor Color);
// Height < 0 is the character height (Qt's pixel size); Height > 0 the cell height, leading
// included.
QFont ToQFont(const TFont& Font);
// A window's place and size as Qt can hold them: each side between MinSize and
// QWIDGETSIZE_MAX, and the position moved in so that the far edge still fits an int.
QRect WidgetGeometry(std::int64_t Left, std::int64_t Top, int Width, int Height, int MinSize);

QDate ToQDate(TDateTime Value);
TDateTime FromQDate(const QDate& Value);

}  // namespace vcl
