// A form with a few recording windowed controls, for the tests of the control core: every
// window and focus notice and every step of the key dispatch is written to one log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace ctltest {

using Log = std::vector<std::string>;

// A windowed control that takes the focus and records what the class library asks of it.
class TCtlProbe : public vcl::TWinControl {
  VCL_CLASS(TCtlProbe, vcl::TWinControl)

 public:
  explicit TCtlProbe(vcl::TComponent* AOwner);

  Log* Trace = nullptr;
  std::function<void()> OnExitHook;  // runs inside the exit processing
  using TWinControl::CreateParams;
  using TWinControl::RecreateWnd;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void CreateWnd() override;
  void WMSize() override;
  void CMExit() override;
  void DoEnter() override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void DefaultKeyDown(vcl::Word Key, vcl::TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void DefaultKeyPress(char Key) override;
  void KeyUp(vcl::Word& Key, vcl::TShiftState Shift) override;

 private:
  void Note(const std::string& What) const;
};

class TCtlProbeForm : public vcl::TForm {
  VCL_CLASS(TCtlProbeForm, vcl::TForm)

 public:
  explicit TCtlProbeForm(vcl::TComponent* AOwner) : TForm(AOwner) {}
  Log* Trace = nullptr;

 protected:
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyUp(vcl::Word& Key, vcl::TShiftState Shift) override;
};

// A form "Form" with probes A, B and C in tab order, each 100 x 20, one under the other. The
// window system is the headless one with an empty log; errors reaching the application are
// collected as "CLASS: MESSAGE".
class ControlFixture {
 public:
  ControlFixture();
  ~ControlFixture();

  std::unique_ptr<TCtlProbeForm> Form;
  TCtlProbe* A = nullptr;
  TCtlProbe* B = nullptr;
  TCtlProbe* C = nullptr;
  Log Trace;
  std::vector<std::string> Errors;

  TCtlProbe* AddProbe(const std::string& Name, vcl::TWinControl* Parent);
  // The log since the last call.
  Log Take();
};

}  // namespace ctltest
