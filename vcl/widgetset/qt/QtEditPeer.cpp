#include "vcl/widgetset/qt/QtEditPeer.h"

#include <QMouseEvent>
#include <algorithm>

#include "vcl/Scope.h"
#include "vcl/widgetset/qt/QtConvert.h"

namespace vcl {

namespace {

Qt::Alignment EditAlignment(std::uint32_t Style) {
  // Absolute: the control has already turned the alignment for right-to-left reading.
  switch (Style & 3u) {
    case ES_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ES_RIGHT: return Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
  }
}

// Makes Edit show Text by replacing only the span that differs from what it shows, as typing
// there would, rather than laying out and announcing a whole new text. The caret ends after
// the replaced span.
void ShowText(QLineEdit& Edit, const QString& Text) {
  const QString Old = Edit.text();
  if (Old == Text) return;
  if (Text.size() > Edit.maxLength()) return Edit.setText(Text);  // it keeps what fits
  const qsizetype Common = std::min(Old.size(), Text.size());
  qsizetype Head = 0;
  while (Head < Common && Old[Head] == Text[Head]) ++Head;
  qsizetype Tail = 0;
  while (Tail < Common - Head && Old[Old.size() - 1 - Tail] == Text[Text.size() - 1 - Tail]) ++Tail;
  // A character of two UTF-16 units is replaced whole.
  if (Head > 0 && Old[Head - 1].isHighSurrogate()) --Head;
  if (Tail > 0 && Old[Old.size() - Tail].isLowSurrogate()) --Tail;
  const auto From = static_cast<int>(Head);
  const auto Removed = static_cast<int>(Old.size() - Head - Tail);
  const bool Caret = !Edit.hasSelectedText();
  if (Removed == 0) {
    if (!Caret || Edit.cursorPosition() != From) Edit.setCursorPosition(From);
  } else if (Removed == 1 && Caret && Edit.cursorPosition() == From + 1 &&
             !Old[Head].isSurrogate()) {
    Edit.backspace();
  } else {
    Edit.setSelection(From, Removed);
  }
  const QString Inserted = Text.mid(Head, Text.size() - Head - Tail);
  if (!Inserted.isEmpty())
    Edit.insert(Inserted);
  else if (Edit.hasSelectedText())
    Edit.del();
}

}  // namespace

TQtEditPeer::TQtEditPeer(TControl& Control, const TCreateParams& Params)
    : TQtEditPeer(Control, Params, new TPeerWidget<QLineEdit>(ParentWidget(Control))) {}

TQtEditPeer::TQtEditPeer(TControl& Control, const TCreateParams& Params,
                         TPeerWidget<QLineEdit>* Edit)
    : TQtPeer(Control, Params, Edit),
      FText(Params.Caption),
      FHideSelection((Params.Style & ES_NOHIDESEL) == 0) {
  Edit->setFrame((Params.ExStyle & WS_EX_CLIENTEDGE) || (Params.Style & WS_BORDER));
  Edit->setAlignment(EditAlignment(Params.Style));
  Edit->setLayoutDirection((Params.ExStyle & WS_EX_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
  Edit->setReadOnly((Params.Style & ES_READONLY) != 0);
  Edit->setContextMenuPolicy(Qt::DefaultContextMenu);
  // Given its text once it is made, as a new text (nothing to undo): a line edit made with
  // its text shapes it three times over while it sets itself up.
  if (!FText.empty()) Edit->setText(ShownText());
  Mirror();
}

// Only an event to the line edit can start a change it makes by itself: a key, a click, its
// context menu, the focus an input method types into, a drag that ends in a drop.
bool TQtEditPeer::MayChangeItself(const QEvent& Event) {
  switch (Event.type()) {
    case QEvent::FocusIn:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return Event.isInputEvent();
  }
}

void TQtEditPeer::Listen() {
  if (FListening) return;
  FListening = true;
  QLineEdit* E = Edit();
  if (!E) return;
  QObject::connect(E, &QLineEdit::textEdited, [this](const QString& Text) { PeerEdited(Text); });
  QObject::connect(E, &QLineEdit::selectionChanged, [this] { PeerSelected(); });
  QObject::connect(E, &QLineEdit::cursorPositionChanged, [this](int, int) { PeerSelected(); });
}

QString TQtEditPeer::ShownText() const {
  QString Text = ToQString(FText);
  // The control hides the text; the line edit shows what it is given, so copying, cutting and
  // input methods have nothing to act on.
  if (FPasswordChar != 0)
    return QString(CharPosition(Text, Text.size()),
                   QChar(static_cast<unsigned char>(FPasswordChar)));
  return Text;
}

void TQtEditPeer::Mirror() {
  MirrorText();
  MirrorSelection();
}

void TQtEditPeer::MirrorText() {
  QLineEdit* E = Edit();
  if (!E) return;
  TRestore Mirroring(FMirroring, true);
  ShowText(*E, ShownText());
}

void TQtEditPeer::MirrorSelection() {
  QLineEdit* E = Edit();
  if (!E) return;
  TRestore Mirroring(FMirroring, true);
  const QString Shown = E->text();
  int Anchor = QStringIndex(Shown, FSelStart);
  int Caret = QStringIndex(Shown, FSelStart + FSelLength);
  if (Caret == Anchor || (FHideSelection && !FFocused)) {
    if (E->hasSelectedText() || E->cursorPosition() != Caret) E->setCursorPosition(Caret);
  } else {
    E->setSelection(Anchor, Caret - Anchor);  // the line edit ignores the one it has
  }
}

void TQtEditPeer::SetText(const std::string& Text) {
  FText = Text;
  // The control gives the selection in the new text next; the caret that was there until
  // then would only move twice.
  MirrorText();
}

void TQtEditPeer::SetSelection(int Start, int Length) {
  FSelStart = Start;
  FSelLength = Length;
  MirrorSelection();
}

void TQtEditPeer::SetFocus(bool Focused) {
  FFocused = Focused;
  if (Focused) Listen();
  TQtPeer::SetFocus(Focused);
  Mirror();
}

void TQtEditPeer::SetReadOnly(bool ReadOnly) {
  if (QLineEdit* E = Edit()) E->setReadOnly(ReadOnly);
}

void TQtEditPeer::SetPasswordChar(char PasswordChar) {
  if (PasswordChar == FPasswordChar) return;  // a new line edit is made for no password char
  FPasswordChar = PasswordChar;
  if (QLineEdit* E = Edit()) {
    E->setAttribute(Qt::WA_InputMethodEnabled, PasswordChar == 0);
    E->setContextMenuPolicy(PasswordChar == 0 ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    E->setDragEnabled(false);
  }
  Mirror();
}

void TQtEditPeer::SetFormattingRect(const TRect& Rect) {
  QLineEdit* E = Edit();
  if (!E) return;
  int Right = std::max(0, Control().ClientWidth() - Rect.Right);
  E->setTextMargins(0, 0, Right, 0);
}

void TQtEditPeer::PeerEdited(const QString& Text) {
  if (FMirroring || FPasswordChar != 0) return;
  auto* Control = dynamic_cast<TWinControl*>(&this->Control());
  if (!Control) return;
  TQtDispatch Scope;
  TPeerLink* L = Link();
  Control->HandleTextChangedByPeer(FromQString(Text));
  // The control may have taken less than the line edit shows, or nothing.
  if (Alive(L)) Mirror();
}

void TQtEditPeer::PeerSelected() {
  QLineEdit* E = Edit();
  // Qt drops the selection of a line edit that loses the focus; the control keeps it. And
  // a caret that moves with a change of the text comes with that change.
  if (FMirroring || !E || !E->hasFocus() || E->text() != ShownText()) return;
  auto* Control = dynamic_cast<TWinControl*>(&this->Control());
  if (!Control) return;
  QString Text = E->text();
  int Caret = CharPosition(Text, E->cursorPosition());
  int Start = Caret, Length = 0;
  if (E->hasSelectedText()) {
    int From = CharPosition(Text, E->selectionStart());
    int To = CharPosition(Text, E->selectionEnd());
    // The anchor is the end the caret is not at.
    Start = Caret == From ? To : From;
    Length = Caret - Start;
  }
  if (Start == FSelStart && Length == FSelLength) return;
  FSelStart = Start;
  FSelLength = Length;
  TQtDispatch Scope;
  Control->HandleSelectionChangedByPeer(Start, Length);
}

void TQtEditPeer::TypeText(const std::string& Text) {
  if (QLineEdit* E = Edit(); E && !E->isReadOnly() && FPasswordChar == 0)
    E->insert(ToQString(Text));
}

bool TQtEditPeer::FilterEvent(QEvent& Event) {
  if (!FListening && MayChangeItself(Event)) Listen();
  switch (Event.type()) {
    case QEvent::MouseButtonPress: {
      auto& Mouse = static_cast<QMouseEvent&>(Event);
      if (Mouse.button() != Qt::LeftButton) return false;
      TPeerLink* L = Link();
      DeliverClick(Mouse.position().toPoint());
      // The caret follows the click only in an edit the form gave the focus to.
      if (!Alive(L)) return true;
      auto* Control = dynamic_cast<TWinControl*>(&this->Control());
      return !(Control && Control->Focused());
    }
    case QEvent::MouseButtonDblClick: {
      auto& Mouse = static_cast<QMouseEvent&>(Event);
      if (Mouse.button() != Qt::LeftButton) return false;
      TPeerLink* L = Link();
      DeliverDoubleClick(Mouse.position().toPoint());
      // A focused line edit selects the word under the mouse, as an edit does.
      if (!Alive(L)) return true;
      auto* Control = dynamic_cast<TWinControl*>(&this->Control());
      return !(Control && Control->Focused());
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      auto* Control = dynamic_cast<TWinControl*>(&this->Control());
      return !(Control && Control->Focused());
    }
    case QEvent::WindowActivate:
      // The line edit would drop the selection it shows without the focus, later, through a
      // call it queues for itself: the selection shown is the control's (HideSelection), and
      // a window of many edits would queue as many calls, each a search through Qt's queue
      // when its edit is freed.
      Link()->WidgetEvent(&Event);
      return true;
    case QEvent::FocusOut: {
      {
        TRestore Mirroring(FMirroring, true);
        if (Edit()) Link()->BaseEvent(&Event);
      }
      Mirror();
      return true;
    }
    default: return TQtPeer::FilterEvent(Event);
  }
}

}  // namespace vcl
