#include "vcl/widgetset/qt/QtEditPeer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include "edits/ZelMekComponents.h"
#include "qt/QtTesting.h"
#include "vcl/Mask.h"
#include "vcl/StdCtrls.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace {

using namespace vcl;
using qttest::LineEditOf;
using qttest::WidgetOf;

class QtEditPeerTest : public qttest::QtFormTest {
 protected:
  // Opens the line edit's own context menu at its centre and picks the entry Label.
  static void PickFromContextMenu(QLineEdit* Edit, const QString& Label) {
    QPoint At = Edit->rect().center();
    QContextMenuEvent Event(QContextMenuEvent::Mouse, At, Edit->mapToGlobal(At));
    QCoreApplication::sendEvent(Edit, &Event);
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr) << "no context menu";
    QAction* Picked = nullptr;
    for (QAction* A : Menu->actions())
      if (A->text().remove('&').startsWith(Label)) Picked = A;
    ASSERT_NE(Picked, nullptr) << Label.toStdString();
    ASSERT_TRUE(Picked->isEnabled()) << Label.toStdString();
    Picked->trigger();
    Menu->close();
  }

  // Counts OnChange of Edit into Changes.
  void CountChanges(TCustomEdit* Edit) {
    Edit->SetOnChange([this](TObject*) { ++Changes; });
  }
  int Changes = 0;
};

TEST_F(QtEditPeerTest, KeysGoThroughTheControlWhichTheLineEditMirrors) {
  auto* Edit = Add<TEdit>("Edit1");
  std::vector<std::string> Seen;
  Edit->SetOnKeyDown(
      [&](TObject*, Word& Key, TShiftState) { Seen.push_back("down " + std::to_string(Key)); });
  Edit->SetOnKeyPress([&](TObject*, char& Key) {
    Seen.push_back(std::string("press ") + Key);
    if (Key == 'x') Key = 0;  // the handler's word is final: the window does not type it
  });
  Edit->SetOnKeyUp(
      [&](TObject*, Word& Key, TShiftState) { Seen.push_back("up " + std::to_string(Key)); });
  Show();
  QLineEdit* Line = LineEditOf(*Edit);
  ASSERT_NE(Line, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), Line);

  QTest::keyClicks(Line, "Hexlo");
  EXPECT_EQ(Edit->Text(), "Helo");
  EXPECT_EQ(Line->text(), "Helo");
  EXPECT_EQ(Line->cursorPosition(), 4);
  EXPECT_EQ(Seen[0], "down 72");  // key down, character and key up for each stroke
  EXPECT_EQ(Seen[1], "press H");
  EXPECT_EQ(Seen[2], "up 72");
  EXPECT_EQ(Seen[7], "press x");

  QTest::keyClick(Line, Qt::Key_Left);
  QTest::keyClick(Line, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(Line, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 2);
  EXPECT_EQ(Line->selectedText(), "el");

  QTest::keyClick(Line, Qt::Key_Insert, Qt::ControlModifier);  // copy
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "el");
  QTest::keyClick(Line, Qt::Key_End);
  QTest::keyClick(Line, Qt::Key_V, Qt::ControlModifier);  // #22: paste
  EXPECT_EQ(Edit->Text(), "Heloel");
  QTest::keyClick(Line, Qt::Key_Backspace);
  QTest::keyClick(Line, Qt::Key_Home);
  QTest::keyClick(Line, Qt::Key_Delete);
  EXPECT_EQ(Line->text(), "eloe");
  EXPECT_EQ(Edit->Text(), "eloe");
}

TEST_F(QtEditPeerTest, TabAndClicksMoveTheFocusThroughTheForm) {
  auto* First = Add<TEdit>("First");
  auto* Second = Add<TEdit>("Second");
  First->SetText("one");
  Second->SetText("second");
  Show();
  QTest::keyClick(LineEditOf(*First), Qt::Key_Tab);
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(QApplication::focusWidget(), LineEditOf(*Second));
  EXPECT_EQ(Second->SelLength(), 6);  // AutoSelect
  EXPECT_EQ(LineEditOf(*Second)->selectedText(), "second");
  QTest::keyClick(LineEditOf(*Second), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(First->Focused());
  EXPECT_EQ(QApplication::focusWidget(), LineEditOf(*First));
  // The edit left keeps its selection but, with HideSelection, does not show it; so only the
  // focused edit shows one. Coming back shows it again.
  EXPECT_EQ(Second->SelLength(), 6);
  EXPECT_FALSE(LineEditOf(*Second)->hasSelectedText());
  EXPECT_EQ(LineEditOf(*First)->selectedText(), "one");
  QTest::keyClick(LineEditOf(*First), Qt::Key_Tab);
  EXPECT_EQ(LineEditOf(*Second)->selectedText(), "second");
  EXPECT_FALSE(LineEditOf(*First)->hasSelectedText());
  First->SetHideSelection(false);  // shown while the focus is elsewhere, as Qt would not
  EXPECT_EQ(LineEditOf(*First)->selectedText(), "one");
  QTest::keyClick(LineEditOf(*Second), Qt::Key_Backtab, Qt::ShiftModifier);

  // A click asks the form for the focus; the caret then goes where the click was.
  QLineEdit* Line = LineEditOf(*Second);
  QTest::mouseClick(Line, Qt::LeftButton, {}, QPoint(Line->width() - 4, Line->height() / 2));
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(QApplication::focusWidget(), Line);
  EXPECT_EQ(Second->SelStart(), 6);
  EXPECT_EQ(Second->SelLength(), 0);
}

TEST_F(QtEditPeerTest, TheKeypadsDecimalKeyTypesTheLocalesSeparator) {
  try {
    FormatSettings() = LocaleFormatSettings("de_DE.UTF-8");
  } catch (const EConvertError&) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/deps makes it)";
  }
  auto* Amount = Add<zel::TZelDigitEdit>("edAmount");
  auto* Note = Add<TEdit>("edNote");
  Show();
  QLineEdit* Line = LineEditOf(*Amount);
  Line->selectAll();
  QTest::keyClicks(Line, "12");
  QTest::keyClick(Line, Qt::Key_Period, Qt::KeypadModifier, 0);  // the key prints '.' here
  QTest::keyClicks(Line, "5");
  EXPECT_EQ(Amount->Text(), "12,5");  // the digit edit took it: it is the separator
  QTest::keyClick(Line, Qt::Key_Tab);
  EXPECT_EQ(Amount->Value(), 12.5L);
  QLineEdit* NoteLine = LineEditOf(*Note);
  QTest::keyClick(NoteLine, Qt::Key_Comma, Qt::KeypadModifier);  // a layout that prints ','
  QTest::keyClick(NoteLine, Qt::Key_Period);                     // the main keyboard's key
  EXPECT_EQ(Note->Text(), ",.");
}

TEST_F(QtEditPeerTest, DigitEditFiltersKeysAndShowsEntryAndDisplayText) {
  auto* Name = Add<zel::TZelStringEdit>("edName");
  auto* Amount = Add<zel::TZelDigitEdit>("edAmount");
  Amount->SetValue(1234.5);
  Show();
  QLineEdit* Line = LineEditOf(*Amount);
  EXPECT_EQ(Line->text(), "1,234.50");
  EXPECT_EQ(Line->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);

  QTest::keyClick(LineEditOf(*Name), Qt::Key_Tab);
  EXPECT_EQ(Line->text(), "1234.50");  // entry text, all selected
  EXPECT_EQ(Line->selectedText(), "1234.50");
  QTest::keyClicks(Line, "-98x,765.43.1");
  EXPECT_EQ(Amount->Text(), "-98765.43");
  EXPECT_EQ(Line->text(), "-98765.43");
  QTest::keyClick(Line, Qt::Key_Tab);
  EXPECT_EQ(Line->text(), "-98,765.43");
  EXPECT_EQ(Amount->Value(), -98765.43L);
  EXPECT_TRUE(Name->Focused());
}

TEST_F(QtEditPeerTest, MaskedDateEditKeepsTheFocusWhenItsDateDoesNotExist) {
  auto* Ordered = Add<zel::TTZelDateEdit>("edOrdered");
  auto* Next = Add<TEdit>("edNext");
  int NextEntered = 0;
  Next->SetOnEnter([&](TObject*) { ++NextEntered; });
  Ordered->SetValue(EncodeDate(2024, 5, 3));
  Show();
  QLineEdit* Line = LineEditOf(*Ordered);
  EXPECT_EQ(Line->text(), "2024-05-03");
  QTest::keyClick(Line, Qt::Key_Home);
  QTest::keyClicks(Line, "20240230");
  EXPECT_EQ(Line->text(), "2024-02-30");

  QTest::keyClick(Line, Qt::Key_Tab);
  EXPECT_EQ(Log, (std::vector<std::string>{"beep"}));
  EXPECT_TRUE(Ordered->Focused());
  EXPECT_EQ(QApplication::focusWidget(), Line);
  EXPECT_EQ(NextEntered, 0);
  EXPECT_EQ(Line->text(), "2024-02-30");

  // A click on the next edit is refused the same way: its caret does not move either.
  QLineEdit* NextLine = LineEditOf(*Next);
  QTest::mouseClick(NextLine, Qt::LeftButton, {}, QPoint(4, NextLine->height() / 2));
  EXPECT_TRUE(Ordered->Focused());
  EXPECT_EQ(QApplication::focusWidget(), Line);
  EXPECT_EQ(NextEntered, 0);

  QTest::keyClick(Line, Qt::Key_Home);
  QTest::keyClicks(Line, "20240229");
  QTest::keyClick(Line, Qt::Key_Tab);
  EXPECT_TRUE(Next->Focused());
  EXPECT_EQ(QApplication::focusWidget(), NextLine);
  EXPECT_EQ(NextEntered, 1);
}

TEST_F(QtEditPeerTest, MaskedEditReportsMissingPositionsAndKeepsTheFocus) {
  auto* Code = Add<TMaskEdit>("edCode");
  Add<TEdit>("edNext");
  Code->SetEditMask("000-000;1;_");
  Show();
  QLineEdit* Line = LineEditOf(*Code);
  EXPECT_EQ(Line->text(), "___-___");
  QTest::keyClicks(Line, "12a34");
  EXPECT_EQ(Line->text(), "123-4__");
  QTest::keyClick(Line, Qt::Key_Tab);
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(Log[0].rfind("error: EDBEditError: ", 0), 0u) << Log[0];
  EXPECT_TRUE(Code->Focused());
  EXPECT_EQ(QApplication::focusWidget(), Line);
  EXPECT_EQ(Line->cursorPosition(), 5);  // on the first position left unfilled
}

TEST_F(QtEditPeerTest, RightToLeftTurnsTheAlignmentAndTheReadingOrder) {
  auto* Name = Add<zel::TZelStringEdit>("edName");
  auto* Amount = Add<zel::TZelDigitEdit>("edAmount");
  Show();
  EXPECT_EQ(LineEditOf(*Name)->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft | Qt::AlignAbsolute);
  EXPECT_EQ(LineEditOf(*Name)->layoutDirection(), Qt::LeftToRight);
  // The windows are made again, the focus kept.
  Name->SetBiDiMode(bdRightToLeft);
  Amount->SetBiDiMode(bdRightToLeft);
  QLineEdit* Line = LineEditOf(*Name);
  EXPECT_EQ(Line->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
  EXPECT_EQ(Line->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(LineEditOf(*Amount)->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft | Qt::AlignAbsolute);

  ASSERT_TRUE(Name->Focused());
  EXPECT_EQ(QApplication::focusWidget(), Line);
  QTest::keyClicks(Line, "abc");
  EXPECT_EQ(Name->Text(), "abc");
  EXPECT_EQ(Line->text(), "abc");
  // The text stands at the right edge (where the line edit puts it when it paints).
  Line->repaint();
  EXPECT_GT(Line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), Line->width() / 2);
}

TEST_F(QtEditPeerTest, ContextMenuPasteIntoADigitEditIsOneChange) {
  Add<TEdit>("edFirst");
  auto* Amount = Add<zel::TZelDigitEdit>("edAmount");
  Amount->SetValue(12);
  CountChanges(Amount);
  Show();
  QLineEdit* Line = LineEditOf(*Amount);
  QGuiApplication::clipboard()->setText("3456.7");
  Amount->SetFocus();  // entry text "12.00", all selected
  Changes = 0;
  Amount->SetSelStart(2);
  PickFromContextMenu(Line, "Paste");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Amount->Text(), "123456.7.00");  // a paste does not pass the key filter
  EXPECT_EQ(Line->text(), "123456.7.00");
  EXPECT_EQ(Amount->SelStart(), 8);
  EXPECT_EQ(Line->cursorPosition(), 8);

  PickFromContextMenu(Line, "Select All");
  EXPECT_EQ(Amount->SelLength(), 11);
  PickFromContextMenu(Line, "Delete");
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Amount->Text(), "");
}

// The context menu of an edit that never had the focus is the first thing its line edit
// sees of the user; what it changes still reaches the control.
TEST_F(QtEditPeerTest, ContextMenuPasteIntoAnEditNeverFocusedReachesTheControl) {
  Add<TEdit>("edFirst");
  auto* Note = Add<TEdit>("edNote");
  CountChanges(Note);
  Show();
  ASSERT_FALSE(Note->Focused());
  QGuiApplication::clipboard()->setText("pasted");
  PickFromContextMenu(LineEditOf(*Note), "Paste");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Note->Text(), "pasted");
}

TEST_F(QtEditPeerTest, InputMethodTextArrivesAsOneChange) {
  auto* Edit = Add<TEdit>("Edit1");
  Edit->SetText("ab");
  CountChanges(Edit);
  Show();
  Edit->SetSelStart(1);
  QLineEdit* Line = LineEditOf(*Edit);
  QInputMethodEvent Preedit("zhong", {});
  QCoreApplication::sendEvent(Line, &Preedit);
  EXPECT_EQ(Changes, 0);  // composing changes nothing yet
  QInputMethodEvent Commit;
  Commit.setCommitString(QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"));
  QCoreApplication::sendEvent(Line, &Commit);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Edit->Text(),
            "a\xE4\xB8\xAD\xE6\x96\x87"
            "b");
  EXPECT_EQ(Edit->SelStart(), 3);

  // A character beyond Latin-1 typed on the keyboard goes the same way.
  QKeyEvent Press(QEvent::KeyPress, 0x416, Qt::NoModifier, QString::fromUtf8("\xD0\x96"));
  QCoreApplication::sendEvent(Line, &Press);
  EXPECT_EQ(Edit->Text(),
            "a\xE4\xB8\xAD\xE6\x96\x87\xD0\x96"
            "b");
  EXPECT_EQ(Changes, 2);
}

TEST_F(QtEditPeerTest, PasswordReadOnlyAndFormattingRectAreMirrored) {
  auto* Edit = Add<TEdit>("Edit1");
  Edit->SetPasswordChar('*');
  Show();
  QLineEdit* Line = LineEditOf(*Edit);
  QTest::keyClicks(Line, "s3cret");
  EXPECT_EQ(Edit->Text(), "s3cret");
  EXPECT_EQ(Line->text(), "******");  // the line edit never holds the secret
  EXPECT_EQ(Line->contextMenuPolicy(), Qt::NoContextMenu);
  Edit->SetPasswordChar(0);
  EXPECT_EQ(Line->text(), "s3cret");
  EXPECT_EQ(Line->contextMenuPolicy(), Qt::DefaultContextMenu);

  Edit->SetReadOnly(true);
  EXPECT_TRUE(Line->isReadOnly());
  QTest::keyClicks(Line, "x");
  EXPECT_EQ(Line->text(), "s3cret");

  // An edit with a button inside narrows its text to the left of the button.
  Edit->Peer()->SetFormattingRect(Rect(0, 0, Edit->ClientWidth() - 22, Edit->ClientHeight()));
  EXPECT_EQ(Line->textMargins().right(), 22);
}

// The line edit is told only the span that changed; whatever the change, it ends up showing
// exactly the control's text and selection, read-only, hidden behind a password character, or
// with characters of two UTF-16 units in it.
TEST_F(QtEditPeerTest, EveryChangeOfTheTextShowsExactlyInTheLineEdit) {
  const char* const Smile = "\xF0\x9F\x98\x80";  // U+1F600
  const char* const Grin = "\xF0\x9F\x98\x81";   // U+1F601, differing in its second unit
  struct TCase {
    std::string From, To;
    int SelStart, SelLength;
  } Cases[] = {
      {"1234.5", "1234.55", 7, 0},  // typed at the end
      {"1234.55", "1234.5", 6, 0},  // Backspace at the end
      {"1234.5", "124.5", 2, 0},    // a character from the middle
      {"aaa", "aa", 1, 0},          // which of equal ones does not matter
      {"abcdef", "aXYf", 1, 2},     // a span replaced by a shorter one, selected
      {"abc", "", 0, 0},            // all gone
      {"", "abc", 3, -3},           // from nothing, selected leftwards
      {"abc", "xyz", 0, 3},         // nothing in common
      {std::string("a") + Smile + "b", std::string("a") + Grin + "b", 2, 0},
      {std::string(Smile) + Smile, Smile, 1, 0},
      {"ab", std::string("a") + Smile + "b", 2, 0},
  };
  auto* Edit = Add<TEdit>("Edit1");
  Edit->SetHideSelection(false);
  Show();
  QLineEdit* Line = LineEditOf(*Edit);
  ASSERT_NE(Line, nullptr);
  for (char PasswordChar : {'\0', '*'})
    for (bool ReadOnly : {false, true})
      for (const TCase& C : Cases) {
        SCOPED_TRACE(C.From + " -> " + C.To + (ReadOnly ? " read-only" : "") +
                     (PasswordChar ? " password" : ""));
        Edit->SetReadOnly(false);
        Edit->SetPasswordChar(PasswordChar);
        Edit->SetText(C.From);
        Edit->SetSelStart(1);
        Edit->SetReadOnly(ReadOnly);
        Edit->SetText(C.To);
        Edit->SetSelStart(C.SelStart);
        Edit->SetSelLength(C.SelLength);
        const QString To = QString::fromStdString(C.To);
        EXPECT_EQ(Line->text(), PasswordChar ? QString(To.toUcs4().size(), '*') : To);
        const int Anchor = QStringIndex(Line->text(), C.SelStart);
        const int Caret = QStringIndex(Line->text(), C.SelStart + C.SelLength);
        EXPECT_EQ(Line->cursorPosition(), Caret);
        EXPECT_EQ(Line->selectionLength(), std::abs(Caret - Anchor));
      }
}

TEST_F(QtEditPeerTest, AWindowMadeAgainInsideItsOwnKeyStrokeIsSafe) {
  auto* Name = Add<zel::TZelStringEdit>("edName");
  Name->SetOnKeyPress([&](TObject*, char& Key) {
    if (Key == 'r') Name->SetAlignment(taRightJustify);  // re-creates the window
  });
  Show();
  QLineEdit* Old = LineEditOf(*Name);
  QTest::keyClicks(Old, "ar");
  QLineEdit* New = LineEditOf(*Name);
  ASSERT_NE(New, Old);
  EXPECT_FALSE(Old->isVisible());
  EXPECT_EQ(Name->Text(), "ar");
  EXPECT_EQ(New->text(), "ar");
  EXPECT_EQ(QApplication::focusWidget(), New);
  QTest::keyClicks(New, "t");  // the next stroke reaches the new window
  EXPECT_EQ(Name->Text(), "art");
  WidgetSet().ProcessEvents();  // the old window goes now
}

}  // namespace
