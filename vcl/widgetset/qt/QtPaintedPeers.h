// Windows the peer paints itself, as the class library's own controls are drawn: the label
// (its caption with the accelerator underlined) and the panel (frame, bevels and caption).
#pragma once

#include <string>

#include "vcl/widgetset/qt/QtPeer.h"

namespace vcl {

class TQtLabelPeer : public TQtPeer {
 public:
  TQtLabelPeer(TControl& Control, const TCreateParams& Params);
  void SetText(const std::string& Text) override;
  bool FilterEvent(QEvent& Event) override;

 protected:
  bool FillsBackground() const override { return false; }  // Transparent decides, when painting

 private:
  void Paint();
  std::uint32_t FStyle;
  std::string FCaption;
};

class TQtPanelPeer : public TQtPeer {
 public:
  TQtPanelPeer(TControl& Control, const TCreateParams& Params);
  void SetText(const std::string& Text) override;
  bool FilterEvent(QEvent& Event) override;

 private:
  void Paint();
  std::string FCaption;
};

}  // namespace vcl
