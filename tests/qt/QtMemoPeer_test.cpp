#include "vcl/widgetset/qt/QtMemoPeer.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "qt/QtTesting.h"
#include "vcl/Memos.h"

namespace {

using namespace vcl;

class QtMemoPeer : public qttest::QtFormTest {};

// Real keys on Qt's text edit go to the memo, which decides what it shows: lines broken by
// Enter, the lines the control keeps, and a click that places the caret once the memo has
// the focus.
TEST_F(QtMemoPeer, KeysAndClicksGoThroughTheMemo) {
  auto* Memo = Add<TMemo>("Memo", 200);
  Memo->SetHeight(80);
  Memo->SetMaxLength(10);
  Show();
  auto* Editor = qobject_cast<QPlainTextEdit*>(qttest::WidgetOf(*Memo));
  ASSERT_NE(Editor, nullptr);
  QWidget* View = Editor->viewport();
  QTest::mouseClick(View, Qt::LeftButton, {}, QPoint(20, 5));
  ASSERT_TRUE(Memo->Focused());
  QTest::keyClicks(Editor, "ab");
  QTest::keyClick(Editor, Qt::Key_Return);
  QTest::keyClicks(Editor, "cdefgh");
  EXPECT_EQ(Memo->Text(), "ab\ncdefgh");
  EXPECT_EQ(Editor->toPlainText(), "ab\ncdefgh");
  EXPECT_EQ(Memo->Lines()->Count(), 2);
  EXPECT_EQ(Editor->textCursor().position(), 9);
  QTest::keyClick(Editor, Qt::Key_Up);
  EXPECT_EQ(Memo->SelStart(), 2);
  EXPECT_EQ(Editor->textCursor().position(), 2);

  // A click at the start of the second line puts the caret there, in the control too.
  const QRect Second = Editor->cursorRect(QTextCursor(Editor->document()->findBlockByNumber(1)));
  QTest::mouseClick(View, Qt::LeftButton, {}, Second.center() - QPoint(Second.width(), 0));
  EXPECT_EQ(Memo->SelStart(), 3);
  QTest::keyClick(Editor, Qt::Key_X);
  EXPECT_EQ(Editor->toPlainText(), "ab\nxcdefgh");
  QTest::keyClick(Editor, Qt::Key_Y);  // an eleventh character does not fit
  EXPECT_EQ(Editor->toPlainText(), "ab\nxcdefgh");

  Memo->SetWordWrap(false);
  Memo->SetScrollBars(ssVertical);
  Editor = qobject_cast<QPlainTextEdit*>(qttest::WidgetOf(*Memo));
  ASSERT_NE(Editor, nullptr);
  EXPECT_EQ(Editor->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(Editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(Editor->toPlainText(), "ab\nxcdefgh");
}

}  // namespace
