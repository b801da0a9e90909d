#include "ControlTesting.h"

#include "vcl/TypInfo.h"

namespace ctltest {

using namespace vcl;

VCL_REGISTER_CLASS(TCtlProbe, [](auto& C) {
  C.PublishInherited();
  C.Publish("TabStop").Default(true);
  C.Publish("Text");
  C.Publish("Anchors");
  C.Publish("BiDiMode");
  C.Publish("Color");
  C.Publish("Enabled");
  C.Publish("Font");
  C.Publish("ParentBiDiMode");
  C.Publish("ParentColor");
  C.Publish("ParentFont");
  C.Publish("TabOrder");
  C.Publish("Visible");
  C.Publish("OnEnter");
  C.Publish("OnExit");
  C.Publish("OnKeyDown");
  C.Publish("OnKeyPress");
})

VCL_REGISTER_CLASS(TCtlProbeForm)

TCtlProbe::TCtlProbe(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 100, 20);
}

void TCtlProbe::Note(const std::string& What) const {
  if (Trace) Trace->push_back(Name() + "." + What);
}

void TCtlProbe::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "EDIT";
  Params.Style |= UseRightToLeftAlignment() ? ES_RIGHT : ES_LEFT;
  Note("CreateParams");
}

void TCtlProbe::CreateWnd() {
  Note("CreateWnd");
  TWinControl::CreateWnd();
}

void TCtlProbe::WMSize() {
  Note("WMSize " + std::to_string(Width()) + "x" + std::to_string(Height()));
  TWinControl::WMSize();
}

void TCtlProbe::CMExit() {
  Note("CMExit");
  if (OnExitHook) OnExitHook();
  TWinControl::CMExit();
}

void TCtlProbe::DoEnter() {
  Note("DoEnter");
  TWinControl::DoEnter();
}

void TCtlProbe::KeyDown(Word& Key, TShiftState Shift) {
  Note("KeyDown " + std::to_string(Key));
  TWinControl::KeyDown(Key, Shift);
}

void TCtlProbe::DefaultKeyDown(Word Key, TShiftState Shift) {
  Note("DefaultKeyDown " + std::to_string(Key));
  TWinControl::DefaultKeyDown(Key, Shift);
}

void TCtlProbe::KeyPress(char& Key) {
  Note(std::string("KeyPress ") + Key);
  TWinControl::KeyPress(Key);
}

void TCtlProbe::DefaultKeyPress(char Key) {
  Note(std::string("DefaultKeyPress ") + Key);
  TWinControl::DefaultKeyPress(Key);
}

void TCtlProbe::KeyUp(Word& Key, TShiftState Shift) {
  Note("KeyUp " + std::to_string(Key));
  TWinControl::KeyUp(Key, Shift);
}

void TCtlProbeForm::KeyDown(Word& Key, TShiftState Shift) {
  if (Trace) Trace->push_back("Form.KeyDown " + std::to_string(Key));
  TForm::KeyDown(Key, Shift);
}

void TCtlProbeForm::KeyPress(char& Key) {
  if (Trace) Trace->push_back(std::string("Form.KeyPress ") + Key);
  TForm::KeyPress(Key);
}

void TCtlProbeForm::KeyUp(Word& Key, TShiftState Shift) {
  if (Trace) Trace->push_back("Form.KeyUp " + std::to_string(Key));
  TForm::KeyUp(Key, Shift);
}

ControlFixture::ControlFixture() {
  SetWidgetSet(nullptr);
  Form = std::make_unique<TCtlProbeForm>(nullptr);
  Form->SetName("Form");
  Form->Trace = &Trace;
  A = AddProbe("A", Form.get());
  B = AddProbe("B", Form.get());
  C = AddProbe("C", Form.get());
  Application()->SetOnException([this](TObject*, const std::exception& E) {
    Errors.push_back(ExceptionClassName(E) + ": " + E.what());
  });
}

ControlFixture::~ControlFixture() {
  Application()->SetOnException({});
  Form.reset();
  SetWidgetSet(nullptr);
}

TCtlProbe* ControlFixture::AddProbe(const std::string& Name, TWinControl* Parent) {
  auto* P = new TCtlProbe(Form.get());
  P->SetName(Name);
  P->Trace = &Trace;
  P->SetParent(Parent);
  P->SetTop(20 * (Parent->ControlCount() - 1));
  return P;
}

Log ControlFixture::Take() {
  Log Result;
  Result.swap(Trace);
  return Result;
}

}  // namespace ctltest
