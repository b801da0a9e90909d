#include "vcl/widgetset/qt/QtMemoPeer.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "vcl/Memos.h"
#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtChildInput.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

Qt::Alignment MemoAlignment(std::uint32_t Style) {
  // Absolute: the control has already turned the alignment for right-to-left reading.
  switch (Style & 3u) {
    case ES_CENTER: return Qt::AlignHCenter;
    case ES_RIGHT: return Qt::AlignRight | Qt::AlignAbsolute;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
  }
}

}  // namespace

TQtMemoPeer::TQtMemoPeer(TControl& Control, const TCreateParams& Params)
    : TQtPeer(Control, Params, new TPeerWidget<QPlainTextEdit>(ParentWidget(Control))),
      FText(Params.Caption) {
  QPlainTextEdit* E = Editor();
  E->setFrameShape((Params.ExStyle & WS_EX_CLIENTEDGE) || (Params.Style & WS_BORDER)
                       ? QFrame::StyledPanel
                       : QFrame::NoFrame);
  E->setLineWrapMode((Params.Style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                     : QPlainTextEdit::WidgetWidth);
  E->setHorizontalScrollBarPolicy((Params.Style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
  E->setVerticalScrollBarPolicy((Params.Style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
  QTextOption Option = E->document()->defaultTextOption();
  Option.setAlignment(MemoAlignment(Params.Style));
  E->document()->setDefaultTextOption(Option);
  E->setLayoutDirection((Params.ExStyle & WS_EX_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
  E->setReadOnly((Params.Style & ES_READONLY) != 0);
  E->setUndoRedoEnabled(false);  // the control keeps the undo
  FilterChildInput(E->viewport(), Link(), [this](QEvent& Ev) { return FilterViewportInput(Ev); });
  Mirror();
  QObject::connect(E, &QPlainTextEdit::textChanged, [this] { PeerEdited(); });
  QObject::connect(E, &QPlainTextEdit::cursorPositionChanged, [this] { PeerSelected(); });
  QObject::connect(E, &QPlainTextEdit::selectionChanged, [this] { PeerSelected(); });
}

void TQtMemoPeer::Mirror() {
  QPlainTextEdit* E = Editor();
  if (!E) return;
  TRestore Mirroring(FMirroring, true);
  const QString Text = ToQString(FText);
  if (E->toPlainText() != Text) {
    // Keeps the view where it was, as a window does when its text is set again.
    const int Scrolled = E->verticalScrollBar()->value();
    E->setPlainText(Text);
    E->verticalScrollBar()->setValue(Scrolled);
  }
  QTextCursor Cursor(E->document());
  Cursor.setPosition(QStringIndex(Text, FSelStart));
  Cursor.setPosition(QStringIndex(Text, FSelStart + FSelLength), QTextCursor::KeepAnchor);
  E->setTextCursor(Cursor);
}

void TQtMemoPeer::SetText(const std::string& Text) {
  FText = Text;
  Mirror();
}

void TQtMemoPeer::SetSelection(int Start, int Length) {
  FSelStart = Start;
  FSelLength = Length;
  Mirror();
}

void TQtMemoPeer::SetReadOnly(bool ReadOnly) {
  if (QPlainTextEdit* E = Editor()) E->setReadOnly(ReadOnly);
}

void TQtMemoPeer::TypeText(const std::string& Text) {
  if (QPlainTextEdit* E = Editor(); E && !E->isReadOnly()) E->insertPlainText(ToQString(Text));
}

void TQtMemoPeer::PeerEdited() {
  QPlainTextEdit* E = Editor();
  auto* Control = dynamic_cast<TWinControl*>(&this->Control());
  if (FMirroring || !E || !Control) return;
  TQtDispatch Scope;
  TPeerLink* L = Link();
  Control->HandleTextChangedByPeer(FromQString(E->toPlainText()));
  // The control may have taken less than the text edit shows, or nothing.
  if (Alive(L)) Mirror();
}

void TQtMemoPeer::PeerSelected() {
  QPlainTextEdit* E = Editor();
  auto* Control = dynamic_cast<TWinControl*>(&this->Control());
  // A caret that moves with a change of the text comes with that change.
  if (FMirroring || !E || !Control || E->toPlainText() != ToQString(FText)) return;
  const QString Text = E->toPlainText();
  const QTextCursor Cursor = E->textCursor();
  const int Start = CharPosition(Text, Cursor.anchor());
  const int Length = CharPosition(Text, Cursor.position()) - Start;
  if (Start == FSelStart && Length == FSelLength) return;
  FSelStart = Start;
  FSelLength = Length;
  TQtDispatch Scope;
  Control->HandleSelectionChangedByPeer(Start, Length);
}

bool TQtMemoPeer::FilterViewportInput(QEvent& Event) {
  auto* Control = dynamic_cast<TWinControl*>(&this->Control());
  auto* Mouse = dynamic_cast<QMouseEvent*>(&Event);
  if (!Control || !Mouse) return Control ? FilterEvent(Event) : true;
  // The caret follows the mouse only in a memo the form gave the focus to.
  if (Event.type() == QEvent::MouseButtonPress && Mouse->button() == Qt::LeftButton) {
    TPeerLink* L = Link();
    DeliverClick(Editor()->viewport()->mapTo(Editor(), Mouse->position().toPoint()));
    if (!Alive(L)) return true;
  } else if (Event.type() == QEvent::MouseButtonDblClick && Mouse->button() == Qt::LeftButton) {
    TPeerLink* L = Link();
    DeliverDoubleClick(Editor()->viewport()->mapTo(Editor(), Mouse->position().toPoint()));
    if (!Alive(L)) return true;
  }
  return !Control->Focused();
}

}  // namespace vcl
