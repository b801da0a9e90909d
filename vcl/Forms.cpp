#include "vcl/Forms.h"

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <typeinfo>

#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/Resources.h"
#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  while (Control->Parent()) Control = Control->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

// ---- Forms whose code is not here -----------------------------------------------

namespace {

// A form of a class made at run time, named as the text names it, that descends from TForm.
class THostedForm : public TForm {
 public:
  THostedForm(TComponent* AOwner, const TClassInfo& Class) : TForm(AOwner), FClass(Class) {}
  const TClassInfo& ClassType() const override { return FClass; }

 private:
  const TClassInfo& FClass;
};

// One class per name for the life of the program, as registered classes are.
const TClassInfo& HostedFormClass(const std::string& Name) {
  static std::map<std::string, std::unique_ptr<TClassInfo>> Classes;
  std::unique_ptr<TClassInfo>& Slot = Classes[Name];
  if (!Slot) {
    Slot = std::make_unique<TClassInfo>(Name, &TForm::ClassInfoStatic(),
                                        [Name](TComponent* Owner) -> TComponent* {
                                          return new THostedForm(Owner, HostedFormClass(Name));
                                        });
    StartClassBuild(*Slot);
    TClassBuilder<TForm>(*Slot).PublishInherited();
    FinishClassBuild(*Slot);
  }
  return *Slot;
}

}  // namespace

TReadHost FormHost(std::function<void(const std::string& Note)> Note) {
  TReadHost Host;
  Host.MakeRoot = [](const std::string& ClassName, TComponent* Owner) -> TComponent* {
    return new THostedForm(Owner, HostedFormClass(ClassName));
  };
  Host.Note = std::move(Note);
  return Host;
}

// ---- TCustomForm ----------------------------------------------------------------

// A form stores its size as Width and Height, or (when it was read so) its client size as
// ClientHeight and ClientWidth; PixelsPerInch and TextHeight follow the properties as defined
// ones.
VCL_REGISTER_ABSTRACT_CLASS(TCustomForm, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Modify("Width").Stored([](const TCustomForm& F) { return !F.FClientSizeStored; });
  C.Modify("Height").Stored([](const TCustomForm& F) { return !F.FClientSizeStored; });
  C.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  C.Publish("Align");
  C.Publish("Anchors");
  C.Property("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll).Default(true);
  C.Publish("AutoSize");
  C.Publish("BiDiMode");
  C.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  C.Publish("BorderStyle")
      .Type(&VclTypeInfo(static_cast<TFormBorderStyle*>(nullptr)))
      .Default(bsSizeable);
  C.Publish("Caption");
  C.Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetFormClientHeight)
      .Stored([](const TCustomForm& F) { return F.FClientSizeStored; });
  C.Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetFormClientWidth)
      .Stored([](const TCustomForm& F) { return F.FClientSizeStored; });
  C.Publish("Color");
  C.Publish("Constraints");
  C.Publish("Ctl3D");
  C.Publish("DragKind");
  C.Publish("DragMode");
  C.Publish("Enabled");
  C.Publish("ParentFont").Default(false);
  C.Publish("Font");
  C.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
  C.Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon);
  C.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  C.Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  C.Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
      .Stored([](const TCustomForm& F) { return F.FOldCreateOrder || F.FOldCreateOrderRead; });
  C.Publish("ParentBiDiMode");
  C.Publish("PopupMenu");
  C.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
  C.Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
  C.Publish("ShowHint");
  C.Publish("Visible").Default(false);
  C.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
      .Default(wsNormal);
  C.Property("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate);
  C.Publish("OnClick");
  C.Property("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose);
  C.Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
  C.Publish("OnDblClick");
  C.Property("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::SetOnDeactivate);
  C.Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
  C.Property("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
  C.Publish("OnKeyDown");
  C.Publish("OnKeyPress");
  C.Publish("OnKeyUp");
  C.Publish("OnMouseDown");
  C.Publish("OnMouseMove");
  C.Publish("OnMouseUp");
  C.Publish("OnResize");
  C.Property("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
})

VCL_REGISTER_CLASS(TForm)

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  SetVisible(false);
  SetParentFont(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  TWinControl::SetBorderStyle(bsSizeable);
  SetBounds(0, 0, 320, 240);
  Screen()->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  // The windows go first, in one piece: each control's goes with the form's, where freeing
  // the controls one by one would take each window out of the form's on its own.
  DestroyHandle();
  DestroyComponents();
  Screen()->RemoveForm(this);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FFocusedControl) FFocusedControl = nullptr;
  if (AComponent == FMenu) {
    FMenu = nullptr;
    if (!ComponentState().Contains(csDestroying)) RecreateWnd();  // the bar's room goes
  }
}

void TCustomForm::SetOldCreateOrder(bool Value) {
  FOldCreateOrder = Value;
  if (ComponentState().Contains(csReading)) FOldCreateOrderRead = true;
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (Value == FMenu) return;
  if (Value && Value->Form() && Value->Form() != this)
    throw EInvalidOperation("Menu " + Value->Name() + " is already shown by form " +
                            Value->Form()->Name());
  if (FMenu) {
    FMenu->FormWindowDestroyed();
    FMenu->FForm = nullptr;
    FMenu->RemoveFreeNotification(this);
  }
  const bool Reading = ComponentState().Contains(csReading);
  const int Width = ClientWidth(), Height = ClientHeight();
  FMenu = Value;
  if (FMenu) {
    FMenu->FForm = this;
    FMenu->FreeNotification(this);
  }
  // The client area moves under the bar: the windows inside are placed again.
  RecreateWnd();
  // A form being read was laid out with its bar: the client size it stores is the one below
  // the bar, and the controls keep the places they were read with.
  if (!Reading) return;
  if (FClientSizeStored) {
    SetClientWidth(Width);
    SetClientHeight(Height);
  }
  for (int I = 0; I < ControlCount(); ++I) UpdateAnchorGaps(Controls(I));
}

TRect TCustomForm::ClientInsets() const {
  TRect Insets = WidgetSet().FormFrame(BorderStyle());
  if (FMenu) Insets.Top += WidgetSet().MenuBarHeight();
  return Insets;
}

TPoint TCustomForm::ClientOrigin() const {
  const TRect Insets = ClientInsets();
  return Point(ClampToInt(std::int64_t{Left()} + Insets.Left),
               ClampToInt(std::int64_t{Top()} + Insets.Top));
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  if (FMenu) FMenu->FormWindowCreated(*this);
}

void TCustomForm::DestroyWnd() {
  if (FMenu) FMenu->FormWindowDestroyed();
  TWinControl::DestroyWnd();
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "FORM";
  // Shown only after OnShow, as a top-level window whose border the style describes; a
  // window made again for a form already shown (RecreateWnd) is shown at once.
  Params.Style &= ~(WS_CHILD | WS_VISIBLE | WS_BORDER);
  if (FShown) Params.Style |= WS_VISIBLE;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  switch (BorderStyle()) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle: Params.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
    case bsSizeable:
      Params.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
      break;
    case bsDialog:
      Params.Style |= WS_CAPTION | WS_SYSMENU;
      Params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      Params.Style |= WS_CAPTION | WS_SYSMENU;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      Params.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
}

void TCustomForm::DefineProperties(TFiler& Filer) {
  TWinControl::DefineProperties(Filer);
  const TTypeInfo& Int = TypeInfoOf<int>();
  auto Number = [](const TPropValue& V) { return static_cast<int>(std::get<std::int64_t>(V)); };
  Filer.DefineProperty(
      "PixelsPerInch", Int,
      [this, Number](const TPropValue& V) {
        FPixelsPerInch = Number(V);
        FDesignedPixelsPerInch = true;
      },
      [this] { return TPropValue(std::int64_t{FPixelsPerInch}); }, true);
  Filer.DefineProperty(
      "TextHeight", Int, [this, Number](const TPropValue& V) { FTextHeight = Number(V); },
      [this] { return TPropValue(std::int64_t{FTextHeight}); }, true);
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  const int Screen = vcl::Screen()->PixelsPerInch();
  if (FScaled && FDesignedPixelsPerInch && FPixelsPerInch > 0 && FPixelsPerInch != Screen) {
    ScaleBy(Screen, FPixelsPerInch);
    FPixelsPerInch = Screen;
  }
  if (Visible() && !FShown) ShowNow();
}

namespace {

int Scale(int Value, int M, int D) {
  return static_cast<int>(std::lround(static_cast<double>(Value) * M / D));
}

void ScaleFont(TControl& Control, int M, int D) {
  if (Control.ParentFont()) return;  // it follows its parent's
  TFont& Font = *Control.Font();
  Font.SetHeight(Scale(Font.Height(), M, D));
}

void ScaleChildren(TWinControl& Parent, int M, int D) {
  for (int I = 0; I < Parent.ControlCount(); ++I) {
    TControl& C = *Parent.Controls(I);
    C.SetBounds(Scale(C.Left(), M, D), Scale(C.Top(), M, D), Scale(C.Width(), M, D),
                Scale(C.Height(), M, D));
    ScaleFont(C, M, D);
    if (auto* Win = dynamic_cast<TWinControl*>(&C)) ScaleChildren(*Win, M, D);
  }
}

}  // namespace

void TCustomForm::ScaleBy(int M, int D) {
  if (M <= 0 || D <= 0 || M == D) return;
  ScaleFont(*this, M, D);
  ScaleChildren(*this, M, D);
  const TRect Frame = ClientInsets();
  SetBounds(Left(), Top(),
            ClampToInt(std::int64_t{Scale(ClientWidth(), M, D)} + Frame.Left + Frame.Right),
            ClampToInt(std::int64_t{Scale(ClientHeight(), M, D)} + Frame.Top + Frame.Bottom));
}

void TCustomForm::SetFormClientWidth(int Value) {
  if (ComponentState().Contains(csReading)) FClientSizeStored = true;
  SetClientWidth(Value);
}

void TCustomForm::SetFormClientHeight(int Value) {
  if (ComponentState().Contains(csReading)) FClientSizeStored = true;
  SetClientHeight(Value);
}

// ---- Showing and hiding

void TCustomForm::Show() {
  if (!Visible())
    SetVisible(true);
  else
    SetFocus();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::CMVisibleChanged() {
  if (ComponentState().Contains(csLoading)) return;
  if (Visible())
    ShowNow();
  else
    HideNow();
}

// Once, as the form is first shown: where Position says, the designed place otherwise.
void TCustomForm::PlaceOnScreen() {
  if (std::exchange(FPlaced, true)) return;
  TRect Area = Bounds(0, 0, Screen()->Width(), Screen()->Height());
  switch (FPosition) {
    case poDesigned: return;
    case poDefault:
    case poDefaultPosOnly:
    case poDefaultSizeOnly: {
      const TPoint Place =
          FPosition == poDefaultSizeOnly ? Point(Left(), Top()) : WidgetSet().DefaultFormPosition();
      const TSize Size =
          FPosition == poDefaultPosOnly ? TSize{Width(), Height()} : WidgetSet().DefaultFormSize();
      SetBounds(Place.X, Place.Y, Size.cx, Size.cy);
      return;
    }
    case poScreenCenter:
    case poDesktopCenter: break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      const TCustomForm* Around = dynamic_cast<const TCustomForm*>(Owner());
      if (FPosition == poMainFormCenter || !Around) Around = Application()->MainForm();
      if (Around == this) return;
      if (Around) Area = Around->BoundsRect();
      break;
    }
  }
  // Centred, but never with the caption above or left of the screen.
  auto Centre = [](int From, int Room, int Size) {
    return std::max<std::int64_t>(std::int64_t{From} + (std::int64_t{Room} - Size) / 2, 0);
  };
  SetBounds(ClampToInt(Centre(Area.Left, Area.Width(), Width())),
            ClampToInt(Centre(Area.Top, Area.Height(), Height())), Width(), Height());
}

void TCustomForm::ShowNow() {
  if (FShown) return;
  FShown = true;
  HandleNeeded();
  AdjustSize();
  PlaceOnScreen();
  DoShow();
  if (Peer()) Peer()->SetVisible(true);
  Screen()->SetActiveForm(this);
  TWinControl* Target = FActiveControl;
  if (!Target || !Target->CanFocus()) Target = FindNextControl(nullptr, true, true);
  if (Target) SetFocusedControl(Target);
}

void TCustomForm::HideNow() {
  if (!FShown) return;
  FShown = false;
  if (Peer()) Peer()->SetVisible(false);
  DoHide();
  Screen()->HideForm(this);
}

void TCustomForm::Close() {
  TCloseAction Action = caHide;
  FOnClose(this, Action);
  if (Action == caNone) return;
  if (Application()->MainForm() == this) Application()->Terminate();
  Hide();
}

bool TCustomForm::Active() const { return Screen()->ActiveForm() == this; }

void TCustomForm::SetFocus() {
  if (!FShown) throw EInvalidOperation("Cannot focus " + Name() + ": the form is not shown");
  Screen()->SetActiveForm(this);
}

void TCustomForm::HandleActivationByPeer(bool Activated) noexcept {
  if (!FShown) return;  // a window being hidden by the form itself
  if (!Activated && Active())
    Screen()->SetActiveForm(nullptr);
  else if (Activated && !Screen()->ActiveForm())
    Screen()->SetActiveForm(this);
}

void TCustomForm::Activate() { FOnActivate(this); }
void TCustomForm::Deactivate() { FOnDeactivate(this); }
void TCustomForm::DoShow() { FOnShow(this); }
void TCustomForm::DoHide() { FOnHide(this); }

// ---- Focus

void TCustomForm::SetActiveControl(TWinControl* Control) {
  bool Loading = ComponentState().Contains(csLoading);
  if (Control && (Control == this || GetParentForm(Control) != this))
    throw EInvalidOperation("Cannot make " + Control->Name() + " the active control of " + Name() +
                            ": it is not on the form");
  if (FExitForced && Control == FExitingControl) return;  // see FocusControl
  if (Control && !Loading && !Control->CanFocus())
    throw EInvalidOperation("Cannot focus " + Control->Name() + ": it is disabled or invisible");
  if (FShown && !Loading)
    SetFocusedControl(Control);
  else
    FActiveControl = Control;
}

void TCustomForm::FocusControl(TWinControl* Control) {
  // A control that takes the focus back in the exit processing it gets as it is hidden,
  // disabled or freed simply does not get it.
  if (FExitForced && Control == FExitingControl) return;
  if (!Control->CanFocus())
    throw EInvalidOperation("Cannot focus " +
                            (Control->Name().empty() ? Control->ClassName() : Control->Name()) +
                            ": it is disabled or invisible");
  if (!FShown) {
    SetActiveControl(Control);
    return;
  }
  if (!Active()) Screen()->SetActiveForm(this);
  SetFocusedControl(Control);
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) noexcept {
  if (Control && GetParentForm(Control) != this) return false;
  TScopeExit Report([] { Screen()->ActiveControlMayHaveChanged(); });
  if (FExitingControl) {
    // Asked for while the control that has the focus is being left: the last request wins,
    // and the control taking the focus back keeps it.
    FRedirect = Control;
    FRedirected = true;
    return Control == FExitingControl && !FExitForced;
  }
  if (Control == FFocusedControl) {
    FActiveControl = Control;
    if (Control && Control->Peer()) Control->Peer()->SetFocus(true);
    return true;
  }

  TWinControl* const Asked = Control;
  TWinControl* Old = FFocusedControl;
  if (Old) {
    FExitingControl = Old;
    FRedirected = false;
    const bool Exited = HandleExceptions([&] { Old->CMExit(); });
    FExitingControl = nullptr;
    if (!Exited) return false;
    if (FRedirected) {
      if (FRedirect == Old) return false;
      Control = FRedirect;
    }
    if (FFocusedControl != Old) return FFocusedControl == Asked;  // Old left the form meanwhile
  }

  FFocusedControl = Control;
  FActiveControl = Control;
  if (Old && Old->Peer()) Old->Peer()->SetFocus(false);
  if (Control) {
    if (Control->Peer()) Control->Peer()->SetFocus(true);
    HandleExceptions([&] { Control->CMEnter(); });
  }
  return FFocusedControl == Asked;
}

void TCustomForm::DefocusControl(TWinControl* Control) {
  if (Control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
  TWinControl* const Old = FFocusedControl;
  if (Control->ContainsControl(Old) && !FExitingControl &&
      !ComponentState().Contains(csDestroying)) {
    // The focus leaves Old as in any other move: it gets its exit notice. It cannot keep the
    // focus, so taking it back does nothing; a move it asks for to another control is made.
    FExitingControl = Old;
    FExitForced = true;
    FRedirected = false;
    HandleExceptions([&] { Old->CMExit(); });
    FExitForced = false;
    const bool Gone = FExitingControl != Old;  // freed or moved off the form meanwhile
    FExitingControl = nullptr;
    if (FFocusedControl == Old) FFocusedControl = nullptr;
    if (!Gone && Old->Peer()) Old->Peer()->SetFocus(false);
    TWinControl* const Next = FRedirected ? FRedirect : nullptr;
    FRedirected = false;
    if (Next && Next != Old && !Control->ContainsControl(Next) && Next->CanFocus())
      SetFocusedControl(Next);
  }
  if (Control->ContainsControl(FFocusedControl)) FFocusedControl = nullptr;
  if (Control->ContainsControl(FExitingControl)) FExitingControl = nullptr;
  if (FRedirected && Control->ContainsControl(FRedirect)) FRedirect = nullptr;
  Screen()->ActiveControlMayHaveChanged();
}

// ---- TScreen --------------------------------------------------------------------

VCL_REGISTER_CLASS(TScreen)

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

int TScreen::Width() const { return WidgetSet().ScreenWidth(); }
int TScreen::Height() const { return WidgetSet().ScreenHeight(); }

TCustomForm* TScreen::Forms(int Index) const {
  if (Index < 0 || Index >= FormCount())
    throw EInvalidOperation("Form index " + std::to_string(Index) + " out of bounds");
  return FForms[static_cast<size_t>(Index)];
}

TWinControl* TScreen::ActiveControl() const {
  return FActiveForm ? FActiveForm->ActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form) {
  std::erase(FForms, Form);
  std::erase(FActivation, Form);
  if (FActiveForm == Form) {
    FActiveForm = nullptr;
    SetActiveForm(FActivation.empty() ? nullptr : FActivation.back());
  }
}

void TScreen::HideForm(TCustomForm* Form) {
  std::erase(FActivation, Form);
  if (FActiveForm == Form) SetActiveForm(FActivation.empty() ? nullptr : FActivation.back());
}

void TScreen::SetActiveForm(TCustomForm* Form) {
  if (Form == FActiveForm) return;
  TCustomForm* Old = FActiveForm;
  FActiveForm = Form;
  if (Form) {
    std::erase(FActivation, Form);
    FActivation.push_back(Form);
  }
  if (Old) HandleExceptions([&] { Old->Deactivate(); });
  if (Form && FActiveForm == Form) {
    // The window system brings the form's window to the front with the keyboard.
    if (Form->Peer() && Form->FShown) Form->Peer()->SetFocus(true);
    HandleExceptions([&] { Form->Activate(); });
  }
  ActiveControlMayHaveChanged();
}

void TScreen::ActiveControlMayHaveChanged() {
  const TWinControl* Now = ActiveControl();
  if (Now == FReportedControl) return;
  FReportedControl = Now;
  HandleExceptions([&] { FOnActiveControlChange(this); });
}

int TScreen::PixelsPerInch() const { return WidgetSet().ScreenPixelsPerInch(); }

// Never destroyed: forms held in statics may go after any other static.
TScreen* Screen() {
  static TScreen* Instance = new TScreen(nullptr);
  return Instance;
}

// ---- TApplication ---------------------------------------------------------------

VCL_REGISTER_CLASS(TApplication, [](auto& C) {
  C.PublishInherited();
  C.IgnoresInsertions();  // its Notification reacts to removals only
})

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

void TApplication::Initialize() {
  if (WidgetSetAssigned()) return;
  const char* Asked = std::getenv("ZEL_WIDGETSET");
  SetWidgetSet(CreateWidgetSet(Asked ? Asked : ""));
}

const std::string& TApplication::Title() const {
  // glibc keeps the name the program was started by.
  static const std::string ProgramName = program_invocation_short_name;
  return FTitle.empty() ? ProgramName : FTitle;
}

void TApplication::SetMainForm(TCustomForm* Value) {
  if (Value == FMainForm) return;
  if (FMainForm) FMainForm->RemoveFreeNotification(this);
  FMainForm = Value;
  if (FMainForm) FMainForm->FreeNotification(this);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

void TApplication::HandleException(const std::exception& E) noexcept {
  if (dynamic_cast<const EAbort*>(&E)) return;
  try {
    if (FOnException)
      FOnException(this, E);
    else
      ShowException(E);
  } catch (...) {
    // A failing report must not take the event loop down with it.
  }
}

void TApplication::ShowException(const std::exception& E) { ShowErrorMessage(E.what()); }

void TApplication::Run() {
  FTerminated = false;
  if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
  WidgetSet().Run();
}

void TApplication::ProcessMessages() { WidgetSet().ProcessEvents(); }

void TApplication::Terminate() {
  FTerminated = true;
  WidgetSet().Terminate();
}

// Never destroyed, like Screen().
TApplication* Application() {
  static TApplication* Instance = new TApplication(nullptr);
  return Instance;
}

void TCustomForm::DoCreate() {
  HandleExceptions([this] {
    if (FOnCreate) FOnCreate(this);
  });
}

void ReadFormOf(TCustomForm& Form, const std::string& FormFile) {
  const std::string& Class = Form.ClassName();
  if (const std::string* Text = FindResource(nullptr, Class)) {
    ReadComponentTextInto(*Text, Form);
    return;
  }
  if (!FormFile.empty()) {
    ReadComponentFileInto(FormFile, Form);
    return;
  }
  namespace fs = std::filesystem;
  const std::string Name =
      (Class.size() > 1 && (Class[0] == 'T' || Class[0] == 't') ? Class.substr(1) : Class) + ".dfm";
  std::error_code Error;
  const fs::path Program = fs::read_symlink("/proc/self/exe", Error);
  std::vector<fs::path> Places;
  if (!Error) Places.push_back(Program.parent_path() / Name);
  Places.push_back(fs::path(Name));
  for (const fs::path& Place : Places)
    if (fs::is_regular_file(Place, Error)) {
      ReadComponentFileInto(Place.string(), Form);
      return;
    }
  throw EResNotFound("The form of " + Class + " was not found: no resource " + Class +
                     " and no file " + Name + " beside the program or in the current folder");
}

std::string ExceptionClassName(const std::exception& E) {
  if (const auto* VclError = dynamic_cast<const Exception*>(&E)) return VclError->ClassName();
  int Status = 0;
  std::unique_ptr<char, void (*)(void*)> Name(
      abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &Status), std::free);
  return Status == 0 && Name ? std::string(Name.get()) : std::string(typeid(E).name());
}

}  // namespace vcl
