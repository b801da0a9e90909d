// Forms, the screen and the application: a form is the top-level window that owns the focus
// of its controls (every focus move goes through SetFocusedControl); Screen() knows the forms
// and which one is active; Application() reports the exceptions nobody caught.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Streaming.h"

namespace vcl {

class TMainMenu;

enum TPosition : std::uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
VCL_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
         poDesktopCenter, poMainFormCenter, poOwnerFormCenter)

enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
VCL_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
VCL_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)

enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
VCL_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)

enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
VCL_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
using TCloseEvent = TEvent<TObject*, TCloseAction&>;

// A top-level window. Its controls get their windows when it is shown; the focus among them
// moves only through SetFocusedControl.
class TCustomForm : public TWinControl {
  VCL_CLASS(TCustomForm, TWinControl)

 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Creates the windows of the form and its controls (top-down), shows it, activates it and
  // gives the focus to ActiveControl or else to the first control in tab order that can take
  // it. OnShow fires before the form appears, OnActivate once it is the active form.
  void Show();
  // Hides the form (OnHide); when it was active, the form active before it becomes active again.
  void Hide();
  // OnClose decides (caHide by default; caNone keeps the form). A form that is not the main
  // form is hidden; closing the main form also ends the application's event loop.
  void Close();
  // The form is the one the user works in (Screen()->ActiveForm()).
  bool Active() const;

  // The control that has (or, while the form is not shown, will get) the focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  // EInvalidOperation when Control is not on this form or cannot take the focus (not checked
  // while the form is read).
  void SetActiveControl(TWinControl* Control);
  // Moves the focus to Control (nullptr: to no control): CMExit to the control that has it,
  // then CMEnter to Control. When the control being left takes the focus back in its exit
  // processing, the move is cancelled: the focus stays and Control gets no enter notice.
  // Returns whether the focus is on Control afterwards. Errors raised by the notices go to the
  // application's handler (an error in the exit processing cancels the move too).
  bool SetFocusedControl(TWinControl* Control) noexcept;
  // SetActiveControl for a form that is not shown, SetFocusedControl for one that is.
  void FocusControl(TWinControl* Control);
  // Makes the form the active one.
  void SetFocus() override;
  // Entry point of the window system: a window of another program became the active one
  // (Activated false: this form, if active, is no longer, and OnDeactivate fires), or the
  // user came back to this form's window while no form was active (it becomes the active
  // one). Activation among the forms themselves is the class library's. Never throws.
  void HandleActivationByPeer(bool Activated) noexcept;

  // The window's icon (kept as stored; shown where the window system shows icons).
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(TIcon* Value) {
    if (Value) FIcon->Assign(*Value);
  }
  // The menu bar at the top of the form's client area; it takes the bar's height from the
  // client area (the form keeps its size). EInvalidOperation for a menu another form shows.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  // BorderStyle (inherited) takes every TFormBorderStyle here: bsNone is a pop-up without
  // caption or frame; bsSizeable by default.
  // Where the form goes as it is first shown: its designed place (poDesigned), the window
  // system's default place and size (poDefault, poDefaultPosOnly, poDefaultSizeOnly), centred
  // on the screen (poScreenCenter, poDesktopCenter), on the main form (poMainFormCenter) or on
  // its owner form, else the main form (poOwnerFormCenter); the screen's centre when there is
  // no such form.
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  // Stored by some designers always (False too), by others never: written when True or
  // when the form was read with it.
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value);
  // Kept as stored and written back; the window system decides the frame's buttons, the
  // window's state and its scroll bars here, and there are no MDI windows.
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value) { FFormStyle = Value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value) { FWindowState = Value; }
  // Stored with the form: the resolution it was designed at. A form read with Scaled (the
  // default) and a PixelsPerInch on a screen of another resolution is scaled to it as the
  // read ends — the
  // controls' bounds and the fonts of its own — and then has the screen's PixelsPerInch.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  // Scales the controls' bounds (the form's client size, not its place) and font heights
  // by M / D.
  void ScaleBy(int M, int D);
  int TextHeight() const { return FTextHeight; }
  void SetTextHeight(int Value) { FTextHeight = Value; }

  // The window system's frame around the client area (the caption band and the borders its
  // BorderStyle has) and the menu bar: Width and Height include them.
  TRect ClientInsets() const override;
  TPoint ClientOrigin() const override;
  void DefineProperties(TFiler& Filer) override;

  VCL_EVENT(TNotifyEvent, OnActivate)
  VCL_EVENT(TNotifyEvent, OnDeactivate)
  VCL_EVENT(TNotifyEvent, OnShow)
  VCL_EVENT(TNotifyEvent, OnHide)
  VCL_EVENT(TCloseEvent, OnClose)
  VCL_EVENT(TNotifyEvent, OnCreate)
  VCL_EVENT(TNotifyEvent, OnDestroy)
  // Fires OnCreate, once the form has been read (TApplication::CreateForm calls it); what it
  // raises goes to the application's handler and the form stays.
  void DoCreate();

 protected:
  friend class TScreen;
  friend class TWinControl;
  friend class TControl;

  void CreateParams(TCreateParams& Params) override;
  bool TakesFocusOnClick() const override { return false; }
  // The menu bar's window comes and goes with the form's.
  void CreateWnd() override;
  void DestroyWnd() override;
  // Showing and hiding (Visible) run Show's and Hide's work.
  void CMVisibleChanged() override;
  virtual void Activate();    // fires OnActivate
  virtual void Deactivate();  // fires OnDeactivate
  virtual void DoShow();      // fires OnShow
  virtual void DoHide();      // fires OnHide
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A control of this form is leaving it, being hidden or disabled: it loses the focus.
  void DefocusControl(TWinControl* Control);

 private:
  void ShowNow();
  void HideNow();
  void PlaceOnScreen();
  // A client size read with the form is kept by the frame the window system draws.
  void SetFormClientWidth(int Value);
  void SetFormClientHeight(int Value);

  bool FShown = false;  // Show's work has run and Hide's has not
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;  // the control that was sent CMEnter last
  bool FExitForced = false;  // FExitingControl is left because it cannot keep the focus
  TWinControl* FExitingControl = nullptr;  // in its exit processing
  TWinControl* FRedirect = nullptr;        // asked for during that processing
  bool FRedirected = false;
  bool FKeyPreview = false;
  TMainMenu* FMenu = nullptr;
  std::unique_ptr<TIcon> FIcon = std::make_unique<TIcon>();
  TPosition FPosition = poDesigned;
  bool FPlaced = false;            // Position was applied
  bool FClientSizeStored = false;  // the form was read with ClientWidth or ClientHeight
  bool FOldCreateOrder = false;
  bool FOldCreateOrderRead = false;  // the form was read with OldCreateOrder
  bool FAutoScroll = true;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  TWindowState FWindowState = wsNormal;
  int FPixelsPerInch = ScreenPixelsPerInch;
  bool FScaled = true;
  bool FDesignedPixelsPerInch = false;  // PixelsPerInch was read with the form
  int FTextHeight = 13;
  TNotifyEvent FOnActivate;
  TNotifyEvent FOnDeactivate;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
  TCloseEvent FOnClose;
  TNotifyEvent FOnCreate;
  TNotifyEvent FOnDestroy;
};

// The form class applications derive from.
class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)

 public:
  using TCustomForm::TCustomForm;
};

// The form that holds Control, or nullptr.
TCustomForm* GetParentForm(const TControl* Control);

// How a form runner or designer reads forms of applications whose code it does not have: a
// root of a class nobody registered (TForm1, TFrmMain) becomes a TForm of that class name, a
// class made for it that descends from TForm and has no code of its own; event properties
// naming its methods are kept unbound. Note is told each thing read otherwise than strictly.
TReadHost FormHost(std::function<void(const std::string& Note)> Note);

class TApplication;
TApplication* Application();

// ---- Screen ---------------------------------------------------------------------

// The screen and the forms on it.
class TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)

 public:
  explicit TScreen(TComponent* AOwner);

  int Width() const;  // of the window system's screen
  int Height() const;
  int PixelsPerInch() const;  // of the window system's screen
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const;
  // The form the user works in, nullptr when none is shown.
  TCustomForm* ActiveForm() const { return FActiveForm; }
  TCustomForm* ActiveCustomForm() const { return FActiveForm; }
  // The focused control of the active form.
  TWinControl* ActiveControl() const;
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  // Fires after the focused control of the active form changed (focus moves, form
  // activation, the focused control going away), once the new control has been entered.
  VCL_EVENT(TNotifyEvent, OnActiveControlChange)

 private:
  friend class TCustomForm;
  void ActiveControlMayHaveChanged();
  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  void HideForm(TCustomForm* Form);
  // Makes Form the active form (nullptr: the last one active before that is still shown):
  // OnDeactivate of the old one, then OnActivate of the new one.
  void SetActiveForm(TCustomForm* Form);

  std::vector<TCustomForm*> FForms;
  std::vector<TCustomForm*> FActivation;  // shown forms, most recently active last
  TCustomForm* FActiveForm = nullptr;
  TCursor FCursor = crDefault;
  TNotifyEvent FOnActiveControlChange;
  const TWinControl* FReportedControl = nullptr;  // compared only, never used
};

TScreen* Screen();

// ---- Application ----------------------------------------------------------------

using TExceptionEvent = TEvent<TObject*, const std::exception&>;

// The running program: its window system, its forms and main form, its event loop and its
// handler of uncaught errors. A program starts as
//
//   int main() {
//     vcl::Application()->Initialize();
//     TOrderForm* OrderForm;
//     vcl::Application()->CreateForm(OrderForm);   // its form: TORDERFORM or OrderForm.dfm
//     vcl::Application()->Run();
//   }
class TApplication : public TComponent {
  VCL_CLASS(TApplication, TComponent)

 public:
  explicit TApplication(TComponent* AOwner);

  // Chooses the window system: the one ZEL_WIDGETSET names ("qt", "headless") when it is set;
  // otherwise real windows where a library of them is linked in (Zelkora::vclqt) and has a
  // display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM), else the in-memory one. A window
  // system the program made current itself (SetWidgetSet) stays. EInvalidOperation when
  // ZEL_WIDGETSET names one that is not there.
  void Initialize();
  // Makes a form of class T (a registered TCustomForm descendant), owned by the application,
  // reads its form into it (ReadFormOf) and fires its OnCreate; the first form made becomes
  // the main form.
  // Reference is set before the form is read, as the form's own handlers may need it. On
  // failure (EReadError, EFilerError, EResNotFound) nothing is left and Reference is nullptr.
  template <class T>
  void CreateForm(T*& Reference, const std::string& FormFile = {});

  // The form whose closing ends the program; forgotten when it is destroyed.
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Value);

  // Reports an error that reached the event loop: EAbort silently; others through OnException
  // when it is assigned, else ShowException. Never throws.
  void HandleException(const std::exception& E) noexcept;
  // Shows the error's message in a message box with the error icon.
  void ShowException(const std::exception& E);
  VCL_EVENT(TExceptionEvent, OnException)

  // The window system's loop: Run until Terminate (the headless one returns at once).
  void Run();
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // What message boxes and untitled windows are titled with: the program's name (its file's
  // name) unless set.
  const std::string& Title() const;
  void SetTitle(const std::string& Value) { FTitle = Value; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::string FTitle;
  TExceptionEvent FOnException;
};

// Reads the form of Form's class into it: the resource named after the class (any module's,
// "TORDERFORM" for TOrderForm), else the file FormFile when given, else the file named after
// the class without its T ("OrderForm.dfm") in the program's folder or the current one.
// EResNotFound when there is none; the reader's EReadError or EFilerError otherwise.
void ReadFormOf(TCustomForm& Form, const std::string& FormFile = {});

// Runs Fn and hands whatever it raises to Application()->HandleException, as the event loop
// does for everything the window system delivers. Returns whether Fn ran to its end.
template <class F>
bool HandleExceptions(F&& Fn) noexcept;

// The class name an error report shows: the class library's exception class ("EConvertError"),
// otherwise the C++ type.
std::string ExceptionClassName(const std::exception& E);

template <class T>
void TApplication::CreateForm(T*& Reference, const std::string& FormFile) {
  static_assert(std::is_base_of_v<TCustomForm, T>, "CreateForm makes forms");
  auto Form = std::make_unique<T>(this);
  Reference = Form.get();
  try {
    ReadFormOf(*Form, FormFile);
  } catch (...) {
    Reference = nullptr;
    throw;
  }
  if (!FMainForm) SetMainForm(Form.get());
  Form.release()->DoCreate();  // owned by the application
}

template <class F>
bool HandleExceptions(F&& Fn) noexcept {
  try {
    Fn();
    return true;
  } catch (const std::exception& E) {
    Application()->HandleException(E);
  } catch (...) {
    Application()->HandleException(Exception("An unknown error occurred"));
  }
  return false;
}

}  // namespace vcl
