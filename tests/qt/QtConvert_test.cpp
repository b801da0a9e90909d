#include "vcl/widgetset/qt/QtConvert.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include <limits>

#include "qt/QtTesting.h"

namespace {

using namespace vcl;

TEST(QtConvert, CharacterPositionsCountCodePointsNotUtf16Units) {
  // "a", an emoji (two UTF-16 units), "é", "b".
  QString S = ToQString(
      "a\xF0\x9F\x98\x80\xC3\xA9"
      "b");
  ASSERT_EQ(S.size(), 5);
  const int Index[] = {0, 1, 3, 4, 5};
  for (int Pos = 0; Pos <= 4; ++Pos) {
    EXPECT_EQ(QStringIndex(S, Pos), Index[Pos]) << Pos;
    EXPECT_EQ(CharPosition(S, Index[Pos]), Pos) << Pos;
  }
  EXPECT_EQ(QStringIndex(S, 99), 5);  // past the end: the end
  EXPECT_EQ(CharPosition(S, 2), 2);   // inside the pair: counts the character begun
  EXPECT_EQ(FromQString(S),
            "a\xF0\x9F\x98\x80\xC3\xA9"
            "b");
}

TEST(QtConvert, SystemColoursAreTheDesktopPalettesOfTheMoment) {
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
  const QPalette Desktop = QGuiApplication::palette();
  struct {
    TColor Color;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
  } const Cases[] = {
      {clBtnFace, QPalette::Active, QPalette::Window},
      {clWindow, QPalette::Active, QPalette::Base},
      {clWindowText, QPalette::Active, QPalette::Text},
      {clHighlight, QPalette::Active, QPalette::Highlight},
      {clHighlightText, QPalette::Active, QPalette::HighlightedText},
      {clBtnText, QPalette::Active, QPalette::ButtonText},
      {clGrayText, QPalette::Disabled, QPalette::Text},
      {clBtnShadow, QPalette::Active, QPalette::Dark},
      {clBtnHighlight, QPalette::Active, QPalette::Light},
  };
  for (const auto& C : Cases) EXPECT_EQ(ToQColor(C.Color), Desktop.color(C.Group, C.Role));
  QPalette Changed = Desktop;
  Changed.setColor(QPalette::Window, QColor(10, 20, 30));
  QGuiApplication::setPalette(Changed);
  EXPECT_EQ(ToQColor(clBtnFace), QColor(10, 20, 30));
  QGuiApplication::setPalette(Desktop);
  // One the palette has no like of keeps the classic scheme's value.
  EXPECT_EQ(ToQColor(clInactiveCaptionText), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_FALSE(ToQColor(clNone).has_value());
  EXPECT_FALSE(ToQColor(clDefault).has_value());
}

TEST(QtConvert, DatesCountDaysFromTheLastDayOf1899) {
  EXPECT_EQ(ToQDate(0), QDate(1899, 12, 30));
  EXPECT_EQ(ToQDate(45000.75), QDate(2023, 3, 15));  // the time of day is dropped
  EXPECT_EQ(ToQDate(-1.5), QDate(1899, 12, 29));     // cut toward zero, as DecodeDate does
  EXPECT_EQ(FromQDate(QDate(2024, 2, 29)), EncodeDate(2024, 2, 29));
}

class QtFontTest : public qttest::QtFormTest {};

TEST_F(QtFontTest, FontHeightIsTheCharacterHeightOrTheCellHeight) {
  TFont Font;
  Font.SetStyle({fsBold, fsUnderline});
  Font.SetHeight(-13);
  QFont Q = ToQFont(Font);
  EXPECT_EQ(Q.pixelSize(), 13);
  EXPECT_TRUE(Q.bold());
  EXPECT_TRUE(Q.underline());
  EXPECT_FALSE(Q.italic());
  // A positive height includes the leading: the line the font takes is that high.
  Font.SetHeight(20);
  Q = ToQFont(Font);
  EXPECT_LT(Q.pixelSize(), 20);
  EXPECT_NEAR(QFontMetrics(Q).height(), 20, 1);
  Font.SetPitch(fpFixed);
  EXPECT_TRUE(QFontInfo(ToQFont(Font)).fixedPitch());
  // The largest heights are drawn at the largest size Qt's font engines draw.
  Font.SetHeight(std::numeric_limits<int>::min());
  EXPECT_EQ(ToQFont(Font).pixelSize(), 4096);
  Font.SetHeight(std::numeric_limits<int>::max());
  EXPECT_GT(QFontMetrics(ToQFont(Font)).height(), 1000);
}

// Geometry Qt can hold: the far edge of a window at the end of the range stays in it.
TEST(QtConvert, WidgetGeometryKeepsTheFarEdgeInTheIntegerRange) {
  constexpr int Max = std::numeric_limits<int>::max();
  const QRect R = WidgetGeometry(Max, std::int64_t{Max} + 2, Max, -5, 1);
  EXPECT_EQ(R.width(), QWIDGETSIZE_MAX);
  EXPECT_EQ(R.height(), 1);
  EXPECT_EQ(R.right(), Max - 1);
  EXPECT_EQ(R.bottom(), Max - 1);
  EXPECT_EQ(WidgetGeometry(10, 20, 30, 40, 0), QRect(10, 20, 30, 40));
}

// SimSun, stored under its own name, is rarely installed: a family that writes Simplified
// Chinese takes its place when there is one; a missing Latin font keeps its name for Qt's
// own matching.
TEST_F(QtFontTest, MissingChineseFontFallsBackToAnInstalledChineseFamily) {
  TFont Font;
  Font.SetName("\xE5\xAE\x8B\xE4\xBD\x93");
  Font.SetCharset(GB2312_CHARSET);
  const QString Own = ToQString(Font.Name());
  const QStringList Chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  const QString Expected = QFontDatabase::hasFamily(Own) ? Own
                           : Chinese.isEmpty()           ? Own
                                                         : Chinese.first();
  EXPECT_EQ(ToQFont(Font).family(), Expected);
  Font.SetName("No Such Latin Font");
  Font.SetCharset(DEFAULT_CHARSET);
  EXPECT_EQ(ToQFont(Font).family(), "No Such Latin Font");
}

}  // namespace
