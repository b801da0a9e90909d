// The status bar: a strip along the bottom of a form showing one simple text or a row of
// panels, each with its text, width, alignment and bevel, and a size grip at its right end.
#pragma once

#include <memory>
#include <string>

#include "vcl/Collection.h"
#include "vcl/Controls.h"

namespace vcl {

enum TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };
VCL_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)
enum TStatusPanelStyle : std::uint8_t { psText, psOwnerDraw };
VCL_ENUM(TStatusPanelStyle, psText, psOwnerDraw)

class TStatusPanel : public TCollectionItem {
  VCL_CLASS(TStatusPanel, TCollectionItem)

 public:
  explicit TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { Set(FAlignment, Value); }
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value) { Set(FBevel, Value); }
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle Value) { Set(FStyle, Value); }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value) { Set(FText, Value); }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { Set(FWidth, Value); }

 private:
  template <class T>
  void Set(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
  }

  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TStatusPanelStyle FStyle = psText;
  std::string FText;
  int FWidth = 50;
};

class TStatusBar : public TWinControl {
  VCL_CLASS(TStatusBar, TWinControl)

 public:
  explicit TStatusBar(TComponent* AOwner);

  TCollectionOf<TStatusPanel>* Panels() const { return FPanels.get(); }
  void SetPanels(TCollectionOf<TStatusPanel>* Value);
  // With SimplePanel the bar shows SimpleText across its width instead of the panels.
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);

  // Where panel Index is drawn, in client coordinates: the panels side by side from the left,
  // each as wide as it says, the last one to the bar's right end.
  TRect PanelRect(int Index) const;

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool TakesFocusOnClick() const override { return false; }

 private:
  std::unique_ptr<TCollectionOf<TStatusPanel>> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
};

}  // namespace vcl
