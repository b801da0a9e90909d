// The control core: TControl (a visual component with bounds, colours, font and mouse events)
// and TWinControl (a control with a window, children, the focus and the keyboard). The control
// is the truth; its window (a TWindowPeer of the current window system, vcl/widgetset) mirrors
// it and reports input to the Handle... entry points, which dispatch it in the class library's
// order and hand every exception to the application's handler.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "vcl/Types.h"

namespace vcl {

class TWinControl;
class TWindowPeer;
class TCustomForm;
class TPopupMenu;

VCL_EXCEPTION_CLASS(EInvalidOperation, Exception);

// ---- Keys -----------------------------------------------------------------------

// Virtual-key codes, with the Windows values. Letters are 'A'..'Z', digits '0'..'9'.
constexpr Word VK_BACK = 8;
constexpr Word VK_TAB = 9;
constexpr Word VK_RETURN = 13;
constexpr Word VK_SHIFT = 16;
constexpr Word VK_CONTROL = 17;
constexpr Word VK_MENU = 18;
constexpr Word VK_ESCAPE = 27;
constexpr Word VK_SPACE = 32;
constexpr Word VK_PRIOR = 33;
constexpr Word VK_NEXT = 34;
constexpr Word VK_END = 35;
constexpr Word VK_HOME = 36;
constexpr Word VK_LEFT = 37;
constexpr Word VK_UP = 38;
constexpr Word VK_RIGHT = 39;
constexpr Word VK_DOWN = 40;
constexpr Word VK_INSERT = 45;
constexpr Word VK_DELETE = 46;
constexpr Word VK_F1 = 112;
constexpr Word VK_F2 = 113;
constexpr Word VK_F3 = 114;
constexpr Word VK_F4 = 115;
constexpr Word VK_F5 = 116;
constexpr Word VK_F6 = 117;
constexpr Word VK_F7 = 118;
constexpr Word VK_F8 = 119;
constexpr Word VK_F9 = 120;
constexpr Word VK_F10 = 121;
constexpr Word VK_F11 = 122;
constexpr Word VK_F12 = 123;

enum TShiftStateItem : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
VCL_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateItem>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
VCL_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)

// ---- Enumerations of the published properties -----------------------------------

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)

enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
VCL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;

enum TBiDiMode : std::uint8_t {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};
VCL_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)

enum TDragKind : std::uint8_t { dkDrag, dkDock };
VCL_ENUM(TDragKind, dkDrag, dkDock)
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
VCL_ENUM(TDragMode, dmManual, dmAutomatic)
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
VCL_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)

// A form's border; controls use the first two only (published as TBorderStyle).
enum TFormBorderStyle : std::uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
VCL_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
// The type information of a control's BorderStyle: bsNone or bsSingle.
const TTypeInfo& BorderStyleTypeInfo();

enum TImeMode : std::uint8_t {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};
VCL_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata,
         imKata, imChinese, imSHanguel, imHanguel)

using TTabOrder = std::int16_t;  // -1 .. 32767; -1: not in a parent

// ---- Events ---------------------------------------------------------------------

using TKeyEvent = TEvent<TObject*, Word&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TDragDropEvent = TEvent<TObject*, TObject* /*Source*/, int, int>;
using TDragOverEvent =
    TEvent<TObject*, TObject* /*Source*/, int, int, TDragState, bool& /*Accept*/>;
using TEndDragEvent = TEvent<TObject*, TObject* /*Target*/, int, int>;
using TStartDragEvent = TEvent<TObject*, TObject*& /*DragObject*/>;

// What an owner-drawn list or combo box tells its handlers of an item: its index, its
// rectangle in the control and its state; the canvas is the control's.
enum TOwnerDrawStateItem : std::uint8_t {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
VCL_ENUM(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
         odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
class TWinControl;
using TDrawItemEvent = TEvent<TWinControl*, int /*Index*/, TRect, TOwnerDrawState>;
using TMeasureItemEvent = TEvent<TWinControl*, int /*Index*/, int& /*Height*/>;

// ---- Window creation parameters -------------------------------------------------

// Window styles, with the Windows values; each window system maps the ones it knows.
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_CHILD = 0x40000000u;
constexpr std::uint32_t WS_VISIBLE = 0x10000000u;
constexpr std::uint32_t WS_DISABLED = 0x08000000u;
constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000u;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000u;
constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
constexpr std::uint32_t WS_BORDER = 0x00800000u;
constexpr std::uint32_t WS_DLGFRAME = 0x00400000u;
constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr std::uint32_t WS_TABSTOP = 0x00010000u;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000u;

constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001u;
constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080u;
constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200u;
constexpr std::uint32_t WS_EX_RTLREADING = 0x00002000u;
constexpr std::uint32_t WS_EX_LEFTSCROLLBAR = 0x00004000u;

// Edit styles: the low two bits are the alignment.
constexpr std::uint32_t ES_LEFT = 0x0000;
constexpr std::uint32_t ES_CENTER = 0x0001;
constexpr std::uint32_t ES_RIGHT = 0x0002;
constexpr std::uint32_t ES_MULTILINE = 0x0004;
constexpr std::uint32_t ES_UPPERCASE = 0x0008;
constexpr std::uint32_t ES_LOWERCASE = 0x0010;
constexpr std::uint32_t ES_PASSWORD = 0x0020;
constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr std::uint32_t ES_NOHIDESEL = 0x0100;
constexpr std::uint32_t ES_OEMCONVERT = 0x0400;
constexpr std::uint32_t ES_READONLY = 0x0800;
constexpr std::uint32_t ES_WANTRETURN = 0x1000;
// Static (label) alignment styles.
constexpr std::uint32_t SS_LEFT = 0x0000;
constexpr std::uint32_t SS_CENTER = 0x0001;
constexpr std::uint32_t SS_RIGHT = 0x0002;
// Push button styles.
constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;

// What a window is made from. WindowClass names the kind of window: "FORM", "EDIT", "MEMO",
// "BUTTON", "STATIC", "PANEL", "SPEEDBUTTON", "MONTHCAL", "COMBOBOX", "LISTBOX", or "CONTROL"
// for a plain container (and those of vcl/CheckBoxes, vcl/GroupBoxes and the other units).
struct TCreateParams {
  std::string Caption;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0;  // relative to the parent's client area; screen position for a form
  int Y = 0;
  int Width = 0;
  int Height = 0;
  std::string WindowClass;
};

// ---- TSizeConstraints -----------------------------------------------------------

// Smallest and largest size a control may take; 0 means no limit.
class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)

 public:
  TSizeConstraints() = default;

  int MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int Value);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int Value);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);
  // The size the constraints allow for the size asked for.
  void Apply(int& Width, int& Height) const;

  void Assign(const TPersistent& Source) override;

  VCL_EVENT(TNotifyEvent, OnChange)

 private:
  void Set(int& Field, int Value);

  int FMaxHeight = 0;
  int FMaxWidth = 0;
  int FMinHeight = 0;
  int FMinWidth = 0;
  TNotifyEvent FOnChange;
};

// ---- TControl -------------------------------------------------------------------

// An event property of a control, kept in the part of the control made on its first write
// (TControl::TSeldom); an unassigned one reads as TEvent's Unassigned.
#define VCL_CONTROL_EVENT(Type, Name)                                               \
  const Type& Name() const { return FSeldom ? FSeldom->Name : Type::Unassigned(); } \
  void Set##Name(const Type& Value) {                                               \
    if (FSeldom || !Value.Empty()) Seldom().Name = Value;                           \
  }

// A visual component inside a parent window. Its properties are stored here; the peer (when
// there is one) is told of every change. Properties with a Parent... flag follow the parent's
// value until they are set on the control itself.
class TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  // Moves the control into AParent's children (nullptr: out of any parent). A control with a
  // parent whose window exists gets its own window at once.
  virtual void SetParent(TWinControl* AParent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;  // a TWinControl, else EInvalidOperation

  // Bounds, relative to the parent's client area (a form's: to the screen).
  int Left() const { return FLeft; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  int Top() const { return FTop; }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // The size is limited by Constraints. A change of size reaches the window as WM_SIZE.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  // The area inside the border, from (0, 0).
  TRect ClientRect() const;
  // The border width around the client area on each side.
  virtual TRect ClientInsets() const { return TRect{}; }
  int ClientWidth() const { return ClientRect().Right; }
  void SetClientWidth(int Value);
  int ClientHeight() const { return ClientRect().Bottom; }
  void SetClientHeight(int Value);
  // The screen position of the client area's top left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(const TPoint& P) const;
  TPoint ScreenToClient(const TPoint& P) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  // Made on the first call: most controls never have a constraint.
  TSizeConstraints* Constraints() const;
  void SetConstraints(TSizeConstraints* Value);
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  // Visible, as is every parent; a form only while it is shown.
  bool Showing() const;

  // The text of the control (an edit's contents, a label's or button's caption). Setting the
  // text it already has is no change and notifies nobody.
  const std::string& Text() const { return FText; }
  virtual void SetText(const std::string& Value);
  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& Value) { SetText(Value); }

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  // Made on the first call (a control that follows its parent's font needs none of its
  // own until then); changing it makes it the control's own font.
  TFont* Font() const;
  void SetFont(TFont* Value);  // copies Value
  // The font the control shows: its own, else its parent's (without a parent the default
  // font), making no font object.
  const TFont& ShownFont() const;
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode Value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool Value);
  // Right-to-left layout of alignment (bdRightToLeft) and of reading (also the reading-only mode).
  void DefineProperties(TFiler& Filer) override;
  virtual bool UseRightToLeftAlignment() const;
  virtual bool UseRightToLeftReading() const;

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  const std::string& Hint() const;
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  Integer HelpContext() const { return FSeldom ? FSeldom->HelpContext : 0; }
  void SetHelpContext(Integer Value);
  // The menu a right click or the context-menu key shows (vcl/Menus.h); its shortcuts work
  // while the control or one inside it has the focus. Forgotten when it is destroyed.
  TPopupMenu* PopupMenu() const { return FSeldom ? FSeldom->PopupMenu : nullptr; }
  void SetPopupMenu(TPopupMenu* Value);

  // The window system's mirror of this control, nullptr while it has none.
  TWindowPeer* Peer() const { return FPeer.get(); }
  void Invalidate();

  // Fires OnClick.
  virtual void Click();
  // Fires OnDblClick.
  virtual void DblClick();

  // Entry point of the window system: a left click at a client point. Activates the form,
  // asks it for the focus when this control takes it on a click (the form may refuse), then
  // mouse down, mouse up and Click. Never throws: errors go to the application's handler.
  // A click while a menu is open only closes the menu.
  void HandleMouseClick(int X, int Y) noexcept;
  // Entry point of the window system: the second press of a double click at a client point,
  // the first having come through HandleMouseClick. DblClick, then mouse down (with
  // ssDouble) and mouse up; no second Click. Like HandleMouseClick for a disabled control or
  // an open menu. Never throws.
  void HandleMouseDoubleClick(int X, int Y) noexcept;
  // Entry point of the window system: the user asked for the context menu at a client point
  // (a right click). Shows the control's PopupMenu (when it pops up by itself) at that point;
  // false when the control has none, and the window may show one of its own or pass the
  // click on to its parent's. A disabled control shows none. Never throws.
  bool HandleContextMenu(int X, int Y) noexcept;

  VCL_CONTROL_EVENT(TNotifyEvent, OnClick)
  VCL_CONTROL_EVENT(TNotifyEvent, OnDblClick)
  VCL_CONTROL_EVENT(TMouseEvent, OnMouseDown)
  VCL_CONTROL_EVENT(TMouseMoveEvent, OnMouseMove)
  VCL_CONTROL_EVENT(TMouseEvent, OnMouseUp)
  VCL_CONTROL_EVENT(TDragDropEvent, OnDragDrop)
  VCL_CONTROL_EVENT(TDragOverEvent, OnDragOver)
  VCL_CONTROL_EVENT(TEndDragEvent, OnEndDock)
  VCL_CONTROL_EVENT(TEndDragEvent, OnEndDrag)
  VCL_CONTROL_EVENT(TStartDragEvent, OnStartDock)
  VCL_CONTROL_EVENT(TStartDragEvent, OnStartDrag)
  VCL_CONTROL_EVENT(TNotifyEvent, OnResize)

 protected:
  friend class TWinControl;

  // The window parameters of this control; descendants add to the inherited ones.
  virtual void CreateParams(TCreateParams& Params);
  // Whether a click gives this control the focus (windows that take the focus do).
  virtual bool TakesFocusOnClick() const { return false; }
  // An accelerator character (Alt+letter, or a letter the focused control does not type)
  // offered to the controls of the form in creation order, Key in upper case; true when this
  // control took it. The default takes none.
  virtual bool DialogChar(char Key);
  // Whether Key is the accelerator of the caption (the character after a single '&').
  bool IsAccel(char Key) const;

  // Notices after a change (the CM_ messages of the class library).
  virtual void CMTextChanged();
  virtual void CMFontChanged();
  virtual void CMColorChanged();
  virtual void CMEnabledChanged();
  virtual void CMVisibleChanged();
  virtual void CMBiDiModeChanged();
  virtual void CMCtl3DChanged();
  virtual void CMShowHintChanged();
  // The parent's value of a Parent... property changed.
  virtual void CMParentFontChanged();
  virtual void CMParentColorChanged();
  virtual void CMParentCtl3DChanged();
  virtual void CMParentBiDiModeChanged();
  virtual void CMParentShowHintChanged();

  // The size this control takes with AutoSize; false to keep the current one.
  virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
  // Applies AutoSize now (not while loading).
  void AdjustSize();
  // After the bounds changed: WM_SIZE for a window, OnResize, and the parent's layout.
  virtual void BoundsChanged(bool SizeChanged);
  virtual void Resize();  // fires OnResize

  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The peer of a control without a window of its own, made and dropped with its parent's.
  void CreatePeer();
  void DestroyPeer();
  // Tells a new peer the state its TCreateParams do not carry (font, colour...).
  virtual void InitPeer();
  // Text without telling the peer, for a control that tells its peer a text of its own
  // (an edit shows its model's text, which a mask may keep apart from Text).
  void StoreText(const std::string& Value);

  std::unique_ptr<TWindowPeer> FPeer;

 private:
  // What few controls set, TWinControl's part included: the handlers, the hint and help,
  // the pop-up menu, the input method's name and what form designers store beside the
  // properties. A control that has none of it, as most edits of a data-entry form, carries
  // only the null pointer to it.
  struct TSeldom {
    std::string Hint;
    Integer HelpContext = 0;
    TPopupMenu* PopupMenu = nullptr;
    std::string ImeName;
    // Kept as read and written back, not acted on: the bounds a control had before it was
    // aligned or anchored, the client size its anchored children were placed in.
    std::vector<std::int64_t> DesignSize;
    std::optional<int> Explicit[4];  // ExplicitLeft, ExplicitTop, ExplicitWidth, ExplicitHeight
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDock;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDock;
    TStartDragEvent OnStartDrag;
    TNotifyEvent OnResize;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
  };
  TSeldom& Seldom() {
    if (!FSeldom) FSeldom = std::make_unique<TSeldom>();
    return *FSeldom;
  }

  void FontChange(TObject* Sender);
  void ConstraintsChange(TObject* Sender);
  template <class T>
  void TakeFromParent(T TControl::*Field, void (TControl::*Changed)());
  void ApplyParentFont();
  // Just placed in a parent: takes its font when it follows it.
  void JoinParentFont();
  void ApplyParentColor();
  void ApplyParentCtl3D();
  void ApplyParentBiDiMode();
  void ApplyParentShowHint();
  bool IsLoading() const { return ComponentState().Contains(csLoading); }

  TWinControl* FParent = nullptr;
  std::unique_ptr<TSeldom> FSeldom;
  mutable std::unique_ptr<TFont> FFont;  // nullptr: it shows ShownFont(), see Font()
  mutable std::unique_ptr<TSizeConstraints> FConstraints;  // see Constraints()
  std::string FText;
  TAnchors FAnchors{akLeft, akTop};
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  int FRightGap = 0;   // distance kept to the parent's right edge with akRight
  int FBottomGap = 0;  // and to its bottom edge with akBottom
  TColor FColor = clWindow;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  TAlign FAlign = alNone;
  TBiDiMode FBiDiMode = bdLeftToRight;
  TDragKind FDragKind = dkDrag;
  TDragMode FDragMode = dmManual;
  bool FAutoSize = false;
  bool FAutoSizing = false;
  bool FVisible = true;
  bool FEnabled = true;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FFontFromParent = false;  // the font is being copied from the parent
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FParentBiDiMode = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
};

// A control without a window of its own that its parent shows (labels, speed buttons). It never
// takes the focus.
class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)

 public:
  using TControl::TControl;
};

// ---- TWinControl ----------------------------------------------------------------

// A control with a window: it holds child controls, takes part in the tab order, gets the focus
// through its form and receives the keyboard.
class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* AOwner);
  // Destroys its window and lets its children go (their owner destroys them).
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const;  // EInvalidOperation when out of range
  // Whether Control is this control or lies inside it.
  bool ContainsControl(const TControl* Control) const;

  // Position among the parent's windowed children in tab order; setting it moves the control
  // there and renumbers the others (while a form is read, the order is fixed up when loaded).
  TTabOrder TabOrder() const;
  void SetTabOrder(TTabOrder Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // The windowed controls inside this one in tab order, depth first (a container, then what
  // it holds).
  std::vector<TWinControl*> GetTabOrderList() const;
  // The control after (or before) CurControl in tab order that can take the focus (with
  // CheckTabStop: only those with TabStop), wrapping around; nullptr when there is none.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const;
  // Moves the focus to FindNextControl(...), when there is one.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  virtual void SetBorderStyle(TBorderStyle Value);  // re-creates the window
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value) { FImeMode = Value; }
  const std::string& ImeName() const;
  void SetImeName(const std::string& Value);

  // ---- The window
  // Creates the window (and first the parent's) when there is none: CreateParams, CreateWnd,
  // then the windows of the children, top-down.
  void HandleNeeded();
  bool HandleAllocated() const { return FPeer != nullptr; }
  // The window, created when needed.
  TWindowPeer* Handle();
  // Destroys and creates the window again with fresh CreateParams; the text and every property
  // stay (they live in the control). Nothing happens while there is no window.
  void RecreateWnd();
  // From BorderStyle: a sunken edge of 2 with Ctl3D, a line of 1 without.
  TRect ClientInsets() const override;
  TPoint ClientOrigin() const override;

  // ---- The focus
  // Asks the form for the focus. EInvalidOperation when the control cannot take it; on a form
  // that is not shown it becomes the form's ActiveControl.
  virtual void SetFocus();
  // Holds the focus: the active control of the active form.
  bool Focused() const;
  // Visible and enabled, as is every parent up to the form.
  virtual bool CanFocus() const;

  // ---- Entry points of the window system; they never throw
  // One key stroke: key down (an open menu takes every key, then shortcuts of the pop-up
  // menus of the control and its parents and of the form's main menu; the form's KeyDown
  // with KeyPreview, dialog keys Tab/Shift+Tab, KeyDown, then unless the key became 0 the
  // menu keys Alt+accelerator, Shift+F10 and the context-menu key, the dialog keys Enter,
  // Escape, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp of a control that does not
  // want them (WantsKey), and DefaultKeyDown; a key a menu
  // or a dialog key took ends the stroke there), the character when Char is not 0
  // (the form's KeyPress with KeyPreview, KeyPress, then DefaultKeyPress unless it became #0;
  // skipped when Tab moved the focus or a dialog key was taken), then key up (to the control
  // that has the focus now).
  void HandleKeyStroke(Word Key, TShiftState Shift, char Char) noexcept;
  // The window changed the text itself (a paste from its context menu, an input method).
  void HandleTextChangedByPeer(const std::string& NewText) noexcept;
  // The user moved the caret or the selection with the mouse.
  void HandleSelectionChangedByPeer(int Start, int Length) noexcept;
  // The user moved or resized a top-level window.
  void HandleBoundsChangedByPeer(const TRect& NewBounds) noexcept;

  VCL_CONTROL_EVENT(TNotifyEvent, OnEnter)
  VCL_CONTROL_EVENT(TNotifyEvent, OnExit)
  VCL_CONTROL_EVENT(TKeyEvent, OnKeyDown)
  VCL_CONTROL_EVENT(TKeyPressEvent, OnKeyPress)
  VCL_CONTROL_EVENT(TKeyEvent, OnKeyUp)

 protected:
  friend class TControl;
  friend class TCustomForm;

  void CreateParams(TCreateParams& Params) override;
  // Makes the window from CreateParams, tells it the control's state and sends WMSize.
  virtual void CreateWnd();
  // Drops the window; the control keeps its state.
  virtual void DestroyWnd();
  // WM_SIZE: the window got a new size (also right after it was made). Lays out the children.
  virtual void WMSize();
  bool TakesFocusOnClick() const override { return true; }
  void InitPeer() override;

  // Focus notices, sent by the form: CMEnter (default: DoEnter) to the control that gets the
  // focus, CMExit (default: DoExit) to the one that loses it.
  virtual void CMEnter();
  virtual void CMExit();
  virtual void DoEnter();  // fires OnEnter
  virtual void DoExit();   // fires OnExit

  virtual void KeyDown(Word& Key, TShiftState Shift);  // fires OnKeyDown
  virtual void KeyPress(char& Key);                    // fires OnKeyPress
  virtual void KeyUp(Word& Key, TShiftState Shift);    // fires OnKeyUp
  // The window's own processing of a key and a character that passed the filters.
  virtual void DefaultKeyDown(Word Key, TShiftState Shift);
  virtual void DefaultKeyPress(char Key);
  // Whether the control takes Key itself rather than leaving it to the form: Tab (which
  // moves the focus), Enter and Escape (which click the default and the cancel button), Ctrl+Tab
  // and Ctrl+PageDown/PageUp (which change the page of a page control around it). What a
  // window answers to WM_GETDLGCODE; by default it takes none of them.
  virtual bool WantsKey(Word Key, TShiftState Shift) const;
  // A key the focused control left to the form (CM_DIALOGKEY), offered to the controls
  // inside this one in turn until one takes it; true when one did.
  virtual bool DialogKey(Word Key, TShiftState Shift);
  // Offers the character to the shown, enabled controls inside this one in turn.
  bool DialogChar(char Key) override;
  // Whether the control types characters itself; those it does not type (a letter on a focused
  // button) go to the accelerators of the form. By default it types them.
  virtual bool TakesChars() const { return true; }
  // Behind HandleTextChangedByPeer: the default sets Text.
  virtual void TextChangedByPeer(const std::string& NewText);
  // Behind HandleSelectionChangedByPeer: the default ignores it.
  virtual void SelectionChangedByPeer(int Start, int Length);

  // Places the aligned and anchored children in the client area.
  virtual void AlignControls();
  // A child's bounds or visibility changed.
  virtual void ControlChanged(TControl* Control);
  bool CanAutoSize(int& NewWidth, int& NewHeight) override;

  void CMVisibleChanged() override;
  void CMEnabledChanged() override;
  void CMBiDiModeChanged() override;
  void CMCtl3DChanged() override;
  void CMShowHintChanged() override;
  void CMFontChanged() override;
  void CMColorChanged() override;
  void BoundsChanged(bool SizeChanged) override;
  void Loaded() override;
  // Takes Control's distances to the client area's edges as those its anchors keep.
  void UpdateAnchorGaps(TControl* Control);

 private:
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void CreateHandle();
  void DestroyHandle();
  void FixupTabList();

  std::vector<TControl*> FControls;    // every child, in insertion (z) order
  std::vector<TWinControl*> FTabList;  // windowed children in tab order
  TTabOrder FTabOrder = -1;            // while loading: the order asked for
  bool FTabStop = false;
  TBorderStyle FBorderStyle = bsNone;
  TImeMode FImeMode = imDontCare;
  bool FAligning = false;  // AlignControls is placing the children
};

// Where the cursor is on the screen, from the window system.
TPoint GetCursorPos();
void SetCursorPos(const TPoint& P);

}  // namespace vcl
