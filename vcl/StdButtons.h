// The push button.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

enum TModalResult : std::int32_t {};
constexpr TModalResult mrNone = TModalResult(0);
constexpr TModalResult mrOk = TModalResult(1);
constexpr TModalResult mrCancel = TModalResult(2);
constexpr TModalResult mrAbort = TModalResult(3);
constexpr TModalResult mrRetry = TModalResult(4);
constexpr TModalResult mrIgnore = TModalResult(5);
constexpr TModalResult mrYes = TModalResult(6);
constexpr TModalResult mrNo = TModalResult(7);
constexpr TModalResult mrAll = TModalResult(8);
const TTypeInfo& VclTypeInfo(TModalResult*);

// A window button: it takes the focus on a click and clicks on Space or, as Default, on Enter.
class TButton : public TWinControl {
  VCL_CLASS(TButton, TWinControl)

 public:
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DefaultKeyPress(char Key) override;  // Space and Enter click
  // The focused button takes Enter itself; a default button takes it for the form, and a
  // cancel button Escape.
  bool WantsKey(Word Key, TShiftState Shift) const override;
  bool DialogKey(Word Key, TShiftState Shift) override;
  // Its accelerator clicks it; the focus stays where it is.
  bool DialogChar(char Key) override;
  bool TakesChars() const override { return false; }

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

}  // namespace vcl
