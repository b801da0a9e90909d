// The window of an edit (and a masked edit): a QLineEdit that shows the control's text,
// selection, alignment and margins but edits nothing by itself. Key strokes go to the
// control; what the line edit changes on its own (its context menu, an input method, a drop)
// comes back to the control as one change.
#pragma once

#include <QLineEdit>
#include <string>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

class TQtEditPeer : public TQtPeer {
 public:
  TQtEditPeer(TControl& Control, const TCreateParams& Params);

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget()); }

  void SetText(const std::string& Text) override;
  void SetSelection(int Start, int Length) override;
  void SetReadOnly(bool ReadOnly) override;
  void SetPasswordChar(char PasswordChar) override;
  // Qt keeps the frame and its own padding; the rectangle's right edge becomes the right
  // text margin, which is what the edits with a button inside use it for.
  void SetFormattingRect(const TRect& Rect) override;
  // Without ES_NOHIDESEL (HideSelection) the selection shows only while the edit has the
  // focus, as the desktop's edits do; the control keeps it either way.
  void SetFocus(bool Focused) override;

  bool FilterEvent(QEvent& Event) override;

 protected:
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
  // A character beyond Latin-1 goes in as an input method's text would.
  void TypeText(const std::string& Text) override;

 private:
  TQtEditPeer(TControl& Control, const TCreateParams& Params, TPeerWidget<QLineEdit>* Edit);
  // Tells the line edit the text and selection the control gave last.
  void Mirror();
  void MirrorText();
  void MirrorSelection();
  QString ShownText() const;
  // Connects to the line edit's notices of what it changed by itself, once an event could
  // lead to such a change: a connection costs each line edit memory, and most edits of a
  // large form are never used in a session.
  void Listen();
  static bool MayChangeItself(const QEvent& Event);
  void PeerEdited(const QString& Text);
  void PeerSelected();

  std::string FText;
  int FSelStart = 0;
  int FSelLength = 0;
  char FPasswordChar = 0;
  bool FHideSelection = true;
  bool FFocused = false;
  bool FMirroring = false;  // the line edit's signals are our own doing
  bool FListening = false;
};

}  // namespace vcl
