// The window of a memo: a QPlainTextEdit that shows the control's text, selection, wrapping,
// scroll bars and alignment but edits nothing by itself. Key strokes go to the control; a
// click in a focused memo places the caret as Qt does and the selection comes back to the
// control, and what the text edit changes on its own (its context menu, an input method)
// comes back as one change.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

class TQtMemoPeer : public TQtPeer {
 public:
  TQtMemoPeer(TControl& Control, const TCreateParams& Params);

  QPlainTextEdit* Editor() const { return static_cast<QPlainTextEdit*>(Widget()); }

  void SetText(const std::string& Text) override;
  void SetSelection(int Start, int Length) override;
  void SetReadOnly(bool ReadOnly) override;

 protected:
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
  void TypeText(const std::string& Text) override;

 private:
  void Mirror();
  bool FilterViewportInput(QEvent& Event);
  void PeerEdited();
  void PeerSelected();

  std::string FText;
  int FSelStart = 0;
  int FSelLength = 0;
  bool FMirroring = false;  // the text edit's signals are our own doing
};

}  // namespace vcl
