#include "vcl/Controls.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "vcl/Forms.h"
#include "vcl/Lists.h"
#include "vcl/Menus.h"
#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

namespace {
const std::string NoText;
const TFont& DefaultFont() {
  static const TFont Font;
  return Font;
}  // the hint and input method name a control has not been given
}  // namespace

const TTypeInfo& BorderStyleTypeInfo() {
  static const TTypeInfo Info = MakeEnumTypeInfo("TBorderStyle", {"bsNone", "bsSingle"});
  return Info;
}

TPoint GetCursorPos() { return WidgetSet().GetCursorPos(); }
void SetCursorPos(const TPoint& P) { WidgetSet().SetCursorPos(P); }

// ---- TSizeConstraints -----------------------------------------------------------

VCL_REGISTER_CLASS(TSizeConstraints, [](auto& C) {
  C.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
  C.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
  C.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
  C.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
})

void TSizeConstraints::Set(int& Field, int Value) {
  if (Value < 0) throw EInvalidOperation("A size constraint cannot be negative");
  if (Field == Value) return;
  Field = Value;
  FOnChange(this);
}

void TSizeConstraints::SetMaxHeight(int Value) { Set(FMaxHeight, Value); }
void TSizeConstraints::SetMaxWidth(int Value) { Set(FMaxWidth, Value); }
void TSizeConstraints::SetMinHeight(int Value) { Set(FMinHeight, Value); }
void TSizeConstraints::SetMinWidth(int Value) { Set(FMinWidth, Value); }

void TSizeConstraints::Apply(int& Width, int& Height) const {
  if (FMaxWidth > 0) Width = std::min(Width, FMaxWidth);
  if (FMaxHeight > 0) Height = std::min(Height, FMaxHeight);
  Width = std::max(Width, FMinWidth);
  Height = std::max(Height, FMinHeight);
}

void TSizeConstraints::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TSizeConstraints*>(&Source);
  if (!Other) return TPersistent::Assign(Source);
  FMaxHeight = Other->FMaxHeight;
  FMaxWidth = Other->FMaxWidth;
  FMinHeight = Other->FMinHeight;
  FMinWidth = Other->FMinWidth;
  FOnChange(this);
}

// ---- TControl -------------------------------------------------------------------

// The properties every control publishes itself, then the ones its descendants may publish.
// Color, Font, Ctl3D, BiDiMode and ShowHint are stored only when they are the control's own.
VCL_REGISTER_ABSTRACT_CLASS(TControl, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Property("Left", &TControl::Left, &TControl::SetLeft);
  C.Property("Top", &TControl::Top, &TControl::SetTop);
  C.Property("Width", &TControl::Width, &TControl::SetWidth);
  C.Property("Height", &TControl::Height, &TControl::SetHeight);
  C.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
  C.Property("Hint", &TControl::Hint, &TControl::SetHint);
  C.Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0);

  C.Declare("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  C.Declare("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  C.Declare("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(false);
  C.Declare("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
      .Stored([](const TControl& Ctl) { return !Ctl.ParentBiDiMode(); });
  C.Declare("Caption", &TControl::Caption, &TControl::SetCaption);
  C.Declare("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight);
  C.Declare("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth);
  C.Declare("Color", &TControl::Color, &TControl::SetColor)
      .Default(clWindow)
      .Stored([](const TControl& Ctl) { return !Ctl.ParentColor(); });
  C.Declare("Constraints", &TControl::Constraints, &TControl::SetConstraints);
  C.Declare("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D).Stored([](const TControl& Ctl) {
    return !Ctl.ParentCtl3D();
  });
  C.Declare("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
  C.Declare("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  C.Declare("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  C.Declare("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  C.Declare("Font", &TControl::Font, &TControl::SetFont).Stored([](const TControl& Ctl) {
    return !Ctl.ParentFont();
  });
  C.Declare("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
      .Default(true);
  C.Declare("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  C.Declare("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D).Default(true);
  C.Declare("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  C.Declare("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
      .Default(true);
  C.Declare("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  C.Declare("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Stored([](const TControl& Ctl) { return !Ctl.ParentShowHint(); });
  C.Declare("Text", &TControl::Text, &TControl::SetText);
  C.Declare("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);

  C.Declare("OnClick", &TControl::OnClick, &TControl::SetOnClick);
  C.Declare("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
  C.Declare("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
  C.Declare("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
  C.Declare("OnEndDock", &TControl::OnEndDock, &TControl::SetOnEndDock);
  C.Declare("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
  C.Declare("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
  C.Declare("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
  C.Declare("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
  C.Declare("OnResize", &TControl::OnResize, &TControl::SetOnResize);
  C.Declare("OnStartDock", &TControl::OnStartDock, &TControl::SetOnStartDock);
  C.Declare("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
})

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

void TControl::DefineProperties(TFiler& Filer) {
  TComponent::DefineProperties(Filer);
  Filer.DefineProperty(
      "DesignSize", IntegerListTypeInfo(),
      [this](const TPropValue& V) { Seldom().DesignSize = std::get<std::vector<std::int64_t>>(V); },
      [this] { return TPropValue(FSeldom->DesignSize); }, FSeldom && !FSeldom->DesignSize.empty());
  static const char* const Names[] = {"ExplicitLeft", "ExplicitTop", "ExplicitWidth",
                                      "ExplicitHeight"};
  for (int I = 0; I < 4; ++I)
    Filer.DefineProperty(
        Names[I], TypeInfoOf<int>(),
        [this, I](const TPropValue& V) {
          Seldom().Explicit[I] = static_cast<int>(std::get<std::int64_t>(V));
        },
        [this, I] { return TPropValue(std::int64_t{FSeldom->Explicit[I].value_or(0)}); },
        FSeldom && FSeldom->Explicit[I].has_value());
}

TControl::~TControl() {
  if (FParent) FParent->RemoveControl(this);
  FPeer.reset();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  if (!Value) return SetParent(nullptr);
  auto* Container = dynamic_cast<TWinControl*>(Value);
  if (!Container)
    throw EInvalidOperation(ClassName() + " cannot be placed in " + Value->ClassName() +
                            ", which is not a windowed control");
  SetParent(Container);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent) {
    if (const auto* Self = dynamic_cast<const TWinControl*>(this);
        Self && Self->ContainsControl(AParent))
      throw EInvalidOperation("Control " + Name() + " cannot be placed inside itself");
  }
  if (FParent) {
    Font();  // the font it showed from its parent becomes its own
    FParent->RemoveControl(this);
  }
  if (AParent) AParent->InsertControl(this);
}

// ---- Bounds

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FConstraints) FConstraints->Apply(AWidth, AHeight);
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool SizeChanged = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FPeer) FPeer->SetBounds(FLeft, FTop, FWidth, FHeight);
  if (FParent && !FParent->FAligning) FParent->UpdateAnchorGaps(this);
  BoundsChanged(SizeChanged);
}

void TControl::BoundsChanged(bool SizeChanged) {
  if (SizeChanged && !IsLoading()) Resize();
  if (FParent) FParent->ControlChanged(this);
}

void TControl::Resize() { OnResize()(this); }

TRect TControl::ClientRect() const {
  TRect In = ClientInsets();
  return TRect{0, 0, std::max(0, ClampToInt(std::int64_t{FWidth} - In.Left - In.Right)),
               std::max(0, ClampToInt(std::int64_t{FHeight} - In.Top - In.Bottom))};
}

void TControl::SetClientWidth(int Value) {
  TRect In = ClientInsets();
  SetWidth(ClampToInt(std::int64_t{Value} + In.Left + In.Right));
}

void TControl::SetClientHeight(int Value) {
  TRect In = ClientInsets();
  SetHeight(ClampToInt(std::int64_t{Value} + In.Top + In.Bottom));
}

TPoint TControl::ClientOrigin() const {
  TPoint Origin = FParent ? FParent->ClientOrigin() : TPoint{};
  return Point(ClampToInt(std::int64_t{Origin.X} + FLeft),
               ClampToInt(std::int64_t{Origin.Y} + FTop));
}

TPoint TControl::ClientToScreen(const TPoint& P) const {
  TPoint Origin = ClientOrigin();
  return Point(ClampToInt(std::int64_t{P.X} + Origin.X), ClampToInt(std::int64_t{P.Y} + Origin.Y));
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
  TPoint Origin = ClientOrigin();
  return Point(ClampToInt(std::int64_t{P.X} - Origin.X), ClampToInt(std::int64_t{P.Y} - Origin.Y));
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent) FParent->ControlChanged(this);
}

void TControl::SetAnchors(TAnchors Value) {
  if (Value == FAnchors) return;
  FAnchors = Value;
  if (FParent) FParent->UpdateAnchorGaps(this);
}

TSizeConstraints* TControl::Constraints() const {
  if (!FConstraints) {
    FConstraints = std::make_unique<TSizeConstraints>();
    FConstraints->SetOnChange(MakeEvent(const_cast<TControl*>(this), &TControl::ConstraintsChange));
  }
  return FConstraints.get();
}

void TControl::SetConstraints(TSizeConstraints* Value) {
  if (Value) Constraints()->Assign(*Value);
}

void TControl::ConstraintsChange(TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustSize();
}

bool TControl::CanAutoSize(int&, int&) { return false; }
bool TControl::DialogChar(char) { return false; }
bool TControl::IsAccel(char Key) const {
  return Key != 0 && GetHotkey(Caption()) == std::toupper(static_cast<unsigned char>(Key));
}

void TControl::AdjustSize() {
  if (!FAutoSize || FAutoSizing || IsLoading() || ComponentState().Contains(csDestroying)) return;
  int NewWidth = FWidth, NewHeight = FHeight;
  if (!CanAutoSize(NewWidth, NewHeight)) return;
  TRestore AutoSizing(FAutoSizing, true);
  SetBounds(FLeft, FTop, NewWidth, NewHeight);
}

// ---- State

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  CMVisibleChanged();
}

void TControl::CMVisibleChanged() {
  if (FPeer) FPeer->SetVisible(FVisible);
  if (FParent) FParent->ControlChanged(this);
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  CMEnabledChanged();
}

void TControl::CMEnabledChanged() {
  if (FPeer) FPeer->SetEnabled(FEnabled);
}

bool TControl::Showing() const {
  if (!FVisible) return false;
  return FParent ? FParent->Showing() : true;
}

void TControl::SetText(const std::string& Value) {
  if (Value == FText) return;
  if (FPeer) FPeer->SetText(Value);
  StoreText(Value);
}

void TControl::StoreText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  CMTextChanged();
}

void TControl::CMTextChanged() {}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  FParentColor = false;
  CMColorChanged();
}

void TControl::CMColorChanged() {
  if (FPeer) FPeer->SetColor(FColor);
}

void TControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (Value) ApplyParentColor();
}

// Takes the parent's value of a property the control follows, and tells the control when
// that changes its own.
template <class T>
void TControl::TakeFromParent(T TControl::*Field, void (TControl::*Changed)()) {
  if (!FParent || FParent->*Field == this->*Field) return;
  this->*Field = FParent->*Field;
  (this->*Changed)();
}

void TControl::ApplyParentColor() { TakeFromParent(&TControl::FColor, &TControl::CMColorChanged); }

void TControl::CMParentColorChanged() {
  if (FParentColor) ApplyParentColor();
}

TFont* TControl::Font() const {
  if (!FFont) {
    auto Font = std::make_unique<TFont>();
    Font->Assign(ShownFont());
    auto* Self = const_cast<TControl*>(this);
    Font->SetOnChange(TNotifyEvent([Self](TObject* Sender) { Self->FontChange(Sender); }));
    FFont = std::move(Font);
  }
  return FFont.get();
}

const TFont& TControl::ShownFont() const {
  if (FFont) return *FFont;
  return FParent ? FParent->ShownFont() : DefaultFont();
}

void TControl::SetFont(TFont* Value) {
  if (Value) Font()->Assign(*Value);
}

void TControl::FontChange(TObject*) {
  if (!FFontFromParent) FParentFont = false;
  CMFontChanged();
}

void TControl::CMFontChanged() {
  if (FPeer) FPeer->SetFont(ShownFont());
  AdjustSize();
}

void TControl::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  if (!Value) Font();  // the font it shows becomes its own
  FParentFont = Value;
  if (Value) ApplyParentFont();
}

void TControl::ApplyParentFont() {
  if (!FParent) return;
  if (!FFont) return CMFontChanged();  // it shows its parent's font, which changed
  TRestore FromParent(FFontFromParent, true);
  FFont->Assign(FParent->ShownFont());
}

void TControl::JoinParentFont() {
  if (!FParentFont) return;
  if (FFont) return ApplyParentFont();
  // Without a font object of its own it showed the default font until now.
  if (!(FParent->ShownFont() == DefaultFont())) CMFontChanged();
}

void TControl::CMParentFontChanged() {
  if (FParentFont) ApplyParentFont();
}

void TControl::SetCtl3D(bool Value) {
  if (Value == FCtl3D) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  CMCtl3DChanged();
}

void TControl::CMCtl3DChanged() {}

void TControl::SetParentCtl3D(bool Value) {
  if (Value == FParentCtl3D) return;
  FParentCtl3D = Value;
  if (Value) ApplyParentCtl3D();
}

void TControl::ApplyParentCtl3D() { TakeFromParent(&TControl::FCtl3D, &TControl::CMCtl3DChanged); }

void TControl::CMParentCtl3DChanged() {
  if (FParentCtl3D) ApplyParentCtl3D();
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (Value == FBiDiMode) return;
  FBiDiMode = Value;
  FParentBiDiMode = false;
  CMBiDiModeChanged();
}

void TControl::CMBiDiModeChanged() {}

void TControl::SetParentBiDiMode(bool Value) {
  if (Value == FParentBiDiMode) return;
  FParentBiDiMode = Value;
  if (Value) ApplyParentBiDiMode();
}

void TControl::ApplyParentBiDiMode() {
  TakeFromParent(&TControl::FBiDiMode, &TControl::CMBiDiModeChanged);
}

void TControl::CMParentBiDiModeChanged() {
  if (FParentBiDiMode) ApplyParentBiDiMode();
}

bool TControl::UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

bool TControl::UseRightToLeftReading() const {
  return FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftReadingOnly;
}

void TControl::SetShowHint(bool Value) {
  if (Value == FShowHint) return;
  FShowHint = Value;
  FParentShowHint = false;
  CMShowHintChanged();
}

void TControl::CMShowHintChanged() {}

void TControl::SetParentShowHint(bool Value) {
  if (Value == FParentShowHint) return;
  FParentShowHint = Value;
  if (Value) ApplyParentShowHint();
}

void TControl::ApplyParentShowHint() {
  TakeFromParent(&TControl::FShowHint, &TControl::CMShowHintChanged);
}

void TControl::CMParentShowHintChanged() {
  if (FParentShowHint) ApplyParentShowHint();
}

const std::string& TControl::Hint() const { return FSeldom ? FSeldom->Hint : NoText; }

void TControl::SetHint(const std::string& Value) {
  if (FSeldom || !Value.empty()) Seldom().Hint = Value;
}

void TControl::SetHelpContext(Integer Value) {
  if (FSeldom || Value != 0) Seldom().HelpContext = Value;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  TPopupMenu* Old = PopupMenu();
  if (Value == Old) return;
  if (Old) Old->RemoveFreeNotification(this);
  Seldom().PopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FSeldom && AComponent == FSeldom->PopupMenu)
    FSeldom->PopupMenu = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  AdjustSize();
}

// ---- Window

void TControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FVisible) Params.Style |= WS_VISIBLE;
  if (!FEnabled) Params.Style |= WS_DISABLED;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
}

void TControl::CreatePeer() {
  if (FPeer) return;
  TCreateParams Params;
  CreateParams(Params);
  FPeer = WidgetSet().CreatePeer(*this, Params);
  InitPeer();
}

void TControl::DestroyPeer() { FPeer.reset(); }

void TControl::InitPeer() {
  FPeer->SetFont(ShownFont());
  FPeer->SetColor(FColor);
}

void TControl::Invalidate() {
  if (FPeer) FPeer->Invalidate();
}

// ---- Mouse

void TControl::Click() { OnClick()(this); }
void TControl::DblClick() { OnDblClick()(this); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  OnMouseDown()(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  OnMouseUp()(this, Button, Shift, X, Y);
}

void TControl::HandleMouseClick(int X, int Y) noexcept {
  HandleExceptions([&] {
    // A disabled control, or one inside a disabled parent, takes no click: its window gets
    // none.
    for (const TControl* C = this; C; C = C->Parent())
      if (!C->Enabled()) return;
    if (TMenu* Open = TMenu::OpenMenu()) return Open->CloseMenu();
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form->Visible() && !Form->Active()) Form->SetFocus();
    if (TakesFocusOnClick()) {
      auto* Self = static_cast<TWinControl*>(this);
      if (Form && Self->CanFocus()) Form->SetFocusedControl(Self);
    }
    MouseDown(mbLeft, TShiftState{ssLeft}, X, Y);
    MouseUp(mbLeft, TShiftState{}, X, Y);
    Click();
  });
}

void TControl::HandleMouseDoubleClick(int X, int Y) noexcept {
  HandleExceptions([&] {
    for (const TControl* C = this; C; C = C->Parent())
      if (!C->Enabled()) return;
    if (TMenu* Open = TMenu::OpenMenu()) return Open->CloseMenu();
    DblClick();
    MouseDown(mbLeft, TShiftState{ssLeft, ssDouble}, X, Y);
    MouseUp(mbLeft, TShiftState{}, X, Y);
  });
}

bool TControl::HandleContextMenu(int X, int Y) noexcept {
  bool Shown = false;
  HandleExceptions([&] {
    for (const TControl* C = this; C; C = C->Parent())
      if (!C->Enabled()) return;
    if (TMenu* Open = TMenu::OpenMenu()) Open->CloseMenu();
    Shown = ShowPopupMenu(*this, ClientToScreen(Point(X, Y)));
  });
  return Shown;
}

// ---- TGraphicControl ------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TGraphicControl)

// ---- TWinControl ----------------------------------------------------------------

VCL_REGISTER_ABSTRACT_CLASS(TWinControl, [](auto& C) {
  C.PublishInherited();
  C.Declare("BorderStyle", &TWinControl::BorderStyle, &TWinControl::SetBorderStyle)
      .Type(&BorderStyleTypeInfo());
  C.Declare("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).Default(imDontCare);
  C.Declare("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName);
  C.Declare("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(TTabOrder{-1});
  C.Declare("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
  C.Declare("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
  C.Declare("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
  C.Declare("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
  C.Declare("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
  C.Declare("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
})

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

const std::string& TWinControl::ImeName() const { return FSeldom ? FSeldom->ImeName : NoText; }

void TWinControl::SetImeName(const std::string& Value) {
  if (FSeldom || !Value.empty()) Seldom().ImeName = Value;
}

TWinControl::~TWinControl() {
  DestroyHandle();
  // The font each child showed from here becomes its own, while this one still shows it.
  for (TControl* Child : FControls) Child->Font();
  if (FParent) FParent->RemoveControl(this);
  for (TControl* Child : FControls) Child->FParent = nullptr;
  FControls.clear();
  FTabList.clear();
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    throw EInvalidOperation("Control index " + std::to_string(Index) + " out of bounds");
  return FControls[static_cast<size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* C = Control; C; C = C->FParent)
    if (C == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* Control) {
  FControls.push_back(Control);
  Control->FParent = this;
  if (auto* Win = dynamic_cast<TWinControl*>(Control)) {
    FTabList.push_back(Win);
    if (!Win->IsLoading()) Win->FTabOrder = static_cast<TTabOrder>(FTabList.size() - 1);
  }
  Control->JoinParentFont();
  Control->CMParentColorChanged();
  Control->CMParentCtl3DChanged();
  Control->CMParentBiDiModeChanged();
  Control->CMParentShowHintChanged();
  UpdateAnchorGaps(Control);
  if (HandleAllocated()) {
    if (auto* Win = dynamic_cast<TWinControl*>(Control))
      Win->HandleNeeded();
    else
      Control->CreatePeer();
  }
  ControlChanged(Control);
}

void TWinControl::RemoveControl(TControl* Control) {
  auto* Win = dynamic_cast<TWinControl*>(Control);
  if (Win) {
    if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(Win);
    Win->DestroyHandle();
    EraseFromEnd(FTabList, Win);
  } else {
    Control->DestroyPeer();
  }
  EraseFromEnd(FControls, Control);
  Control->FParent = nullptr;
  if (!ComponentState().Contains(csDestroying)) ControlChanged(Control);
}

// ---- Tab order

TTabOrder TWinControl::TabOrder() const {
  if (!FParent) return -1;
  if (IsLoading()) return FTabOrder;
  auto& List = FParent->FTabList;
  auto It = std::find(List.begin(), List.end(), this);
  return It == List.end() ? TTabOrder{-1} : static_cast<TTabOrder>(It - List.begin());
}

void TWinControl::SetTabOrder(TTabOrder Value) {
  if (IsLoading()) {
    FTabOrder = Value;
    return;
  }
  if (!FParent) return;
  auto& List = FParent->FTabList;
  auto It = std::find(List.begin(), List.end(), this);
  if (It == List.end()) return;
  List.erase(It);
  int Index = std::clamp<int>(Value, 0, static_cast<int>(List.size()));
  List.insert(List.begin() + Index, this);
  for (size_t I = 0; I < List.size(); ++I) List[I]->FTabOrder = static_cast<TTabOrder>(I);
}

// While a form is read, the controls come in file order and each asks for its tab position;
// they are put in that order once all of them are there.
void TWinControl::FixupTabList() {
  // One read without a position (a status bar stores none) comes after those read with one.
  auto Position = [](const TWinControl* C) {
    return C->FTabOrder < 0 ? INT_MAX : int{C->FTabOrder};
  };
  std::stable_sort(
      FTabList.begin(), FTabList.end(),
      [&](const TWinControl* A, const TWinControl* B) { return Position(A) < Position(B); });
  for (size_t I = 0; I < FTabList.size(); ++I) FTabList[I]->FTabOrder = static_cast<TTabOrder>(I);
}

void TWinControl::SetTabStop(bool Value) {
  if (Value == FTabStop) return;
  FTabStop = Value;
}

std::vector<TWinControl*> TWinControl::GetTabOrderList() const {
  std::vector<TWinControl*> List;
  for (TWinControl* Child : FTabList) {
    List.push_back(Child);
    std::vector<TWinControl*> Inner = Child->GetTabOrderList();
    List.insert(List.end(), Inner.begin(), Inner.end());
  }
  return List;
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop) const {
  std::vector<TWinControl*> List = GetTabOrderList();
  int Count = static_cast<int>(List.size());
  if (Count == 0) return nullptr;
  auto It = std::find(List.begin(), List.end(), CurControl);
  int Start = It == List.end() ? (GoForward ? -1 : Count) : static_cast<int>(It - List.begin());
  for (int Step = 1; Step <= Count; ++Step) {
    int I = ((GoForward ? Start + Step : Start - Step) % Count + Count) % Count;
    TWinControl* Candidate = List[static_cast<size_t>(I)];
    if (Candidate == CurControl) return nullptr;
    if (Candidate->CanFocus() && Candidate->HandleAllocated() &&
        (!CheckTabStop || Candidate->FTabStop))
      return Candidate;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop)) Next->SetFocus();
}

void TWinControl::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
  AdjustSize();
}

// ---- Window

void TWinControl::CreateParams(TCreateParams& Params) {
  TControl::CreateParams(Params);
  Params.WindowClass = "CONTROL";
  Params.Style |= WS_CLIPCHILDREN;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  if (FBorderStyle == bsSingle) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
  if (UseRightToLeftReading()) Params.ExStyle |= WS_EX_RTLREADING;
}

TRect TWinControl::ClientInsets() const {
  if (FBorderStyle != bsSingle) return TRect{};
  int Edge = Ctl3D() ? 2 : 1;
  return TRect{Edge, Edge, Edge, Edge};
}

TPoint TWinControl::ClientOrigin() const {
  TPoint Origin = TControl::ClientOrigin();
  TRect In = ClientInsets();
  return Point(ClampToInt(std::int64_t{Origin.X} + In.Left),
               ClampToInt(std::int64_t{Origin.Y} + In.Top));
}

void TWinControl::HandleNeeded() {
  if (FPeer) return;
  if (FParent && !FParent->HandleAllocated()) {
    FParent->HandleNeeded();  // makes this window too, with the parent's children
    if (FPeer) return;
  }
  CreateHandle();
}

TWindowPeer* TWinControl::Handle() {
  HandleNeeded();
  return FPeer.get();
}

void TWinControl::CreateHandle() {
  CreateWnd();
  for (TControl* Child : std::vector<TControl*>(FControls)) {
    if (auto* Win = dynamic_cast<TWinControl*>(Child)) {
      if (!Win->HandleAllocated()) Win->CreateHandle();
    } else {
      Child->CreatePeer();
    }
  }
}

void TWinControl::DestroyHandle() {
  if (!FPeer) return;
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    if ((*It)->FPeer) (*It)->FPeer->GoesWithParent();
    if (auto* Win = dynamic_cast<TWinControl*>(*It))
      Win->DestroyHandle();
    else
      (*It)->DestroyPeer();
  }
  DestroyWnd();
}

void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  FPeer = WidgetSet().CreatePeer(*this, Params);
  InitPeer();
  WMSize();
}

void TWinControl::DestroyWnd() { FPeer.reset(); }

void TWinControl::InitPeer() {
  TControl::InitPeer();
  if (Focused()) FPeer->SetFocus(true);
}

void TWinControl::RecreateWnd() {
  if (!HandleAllocated()) return;
  DestroyHandle();
  CreateHandle();
}

void TWinControl::WMSize() {
  AlignControls();
  if (!IsLoading()) Resize();
}

void TWinControl::BoundsChanged(bool SizeChanged) {
  if (SizeChanged) {
    if (HandleAllocated())
      WMSize();
    else
      AlignControls();
  }
  if (FParent) FParent->ControlChanged(this);
}

// ---- Layout

void TWinControl::UpdateAnchorGaps(TControl* Control) {
  TRect Client = ClientRect();
  Control->FRightGap = ClampToInt(std::int64_t{Client.Right} - Control->FLeft - Control->FWidth);
  Control->FBottomGap = ClampToInt(std::int64_t{Client.Bottom} - Control->FTop - Control->FHeight);
}

// Aligned children take the edges in the order top, bottom, left, right, then the rest goes to
// alClient; the others keep their distance to the edges they are anchored to.
void TWinControl::AlignControls() {
  if (FAligning || IsLoading() || ComponentState().Contains(csDestroying) || FControls.empty())
    return;
  TRestore Aligning(FAligning, true);
  TRect Space = ClientRect();
  auto Place = [&](TAlign Which) {
    std::vector<TControl*> List;
    for (TControl* C : FControls)
      if (C->FAlign == Which && C->FVisible) List.push_back(C);
    std::stable_sort(List.begin(), List.end(), [Which](const TControl* A, const TControl* B) {
      switch (Which) {
        case alTop: return A->FTop < B->FTop;
        case alBottom:
          return std::int64_t{A->FTop} + A->FHeight > std::int64_t{B->FTop} + B->FHeight;
        case alLeft: return A->FLeft < B->FLeft;
        case alRight:
          return std::int64_t{A->FLeft} + A->FWidth > std::int64_t{B->FLeft} + B->FWidth;
        default: return false;
      }
    });
    for (TControl* C : List) {
      switch (Which) {
        case alTop:
          C->SetBounds(Space.Left, Space.Top, Space.Width(), C->FHeight);
          Space.Top = std::min(Space.Bottom, ClampToInt(std::int64_t{Space.Top} + C->FHeight));
          break;
        case alBottom:
          C->SetBounds(Space.Left, ClampToInt(std::int64_t{Space.Bottom} - C->FHeight),
                       Space.Width(), C->FHeight);
          Space.Bottom = std::max(Space.Top, ClampToInt(std::int64_t{Space.Bottom} - C->FHeight));
          break;
        case alLeft:
          C->SetBounds(Space.Left, Space.Top, C->FWidth, Space.Height());
          Space.Left = std::min(Space.Right, ClampToInt(std::int64_t{Space.Left} + C->FWidth));
          break;
        case alRight:
          C->SetBounds(ClampToInt(std::int64_t{Space.Right} - C->FWidth), Space.Top, C->FWidth,
                       Space.Height());
          Space.Right = std::max(Space.Left, ClampToInt(std::int64_t{Space.Right} - C->FWidth));
          break;
        case alClient: C->SetBounds(Space.Left, Space.Top, Space.Width(), Space.Height()); break;
        case alNone: break;
      }
    }
  };
  for (TAlign Which : {alTop, alBottom, alLeft, alRight, alClient}) Place(Which);
  if (!AutoSize()) {
    TRect Client = ClientRect();
    for (TControl* C : std::vector<TControl*>(FControls)) {
      if (C->FAlign != alNone) continue;
      int L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
      if (C->FAnchors.Contains(akRight)) {
        if (C->FAnchors.Contains(akLeft))
          W = ClampToInt(std::int64_t{Client.Right} - C->FRightGap - L);
        else
          L = ClampToInt(std::int64_t{Client.Right} - C->FRightGap - W);
      }
      if (C->FAnchors.Contains(akBottom)) {
        if (C->FAnchors.Contains(akTop))
          H = ClampToInt(std::int64_t{Client.Bottom} - C->FBottomGap - T);
        else
          T = ClampToInt(std::int64_t{Client.Bottom} - C->FBottomGap - H);
      }
      C->SetBounds(L, T, W, H);
    }
  }
}

void TWinControl::ControlChanged(TControl* Control) {
  if (FAligning || IsLoading() || ComponentState().Contains(csDestroying)) return;
  if (Control->FAlign != alNone) AlignControls();
  AdjustSize();
}

bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight) {
  int Right = 0, Bottom = 0;
  bool Any = false;
  for (const TControl* C : FControls) {
    if (!C->FVisible) continue;
    Any = true;
    Right = std::max(Right, C->FLeft + C->FWidth);
    Bottom = std::max(Bottom, C->FTop + C->FHeight);
  }
  if (!Any) return false;
  TRect In = ClientInsets();
  NewWidth = Right + In.Left + In.Right;
  NewHeight = Bottom + In.Top + In.Bottom;
  return true;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
  AlignControls();
}

// ---- Notices passed on to the children

void TWinControl::CMVisibleChanged() {
  TControl::CMVisibleChanged();
  if (!Visible())
    if (TCustomForm* Form = GetParentForm(this); Form && Form != this) Form->DefocusControl(this);
}

void TWinControl::CMEnabledChanged() {
  TControl::CMEnabledChanged();
  if (!Enabled())
    if (TCustomForm* Form = GetParentForm(this); Form && Form != this) Form->DefocusControl(this);
}

void TWinControl::CMBiDiModeChanged() {
  TControl::CMBiDiModeChanged();
  RecreateWnd();
  for (TControl* C : std::vector<TControl*>(FControls)) C->CMParentBiDiModeChanged();
}

void TWinControl::CMCtl3DChanged() {
  TControl::CMCtl3DChanged();
  RecreateWnd();
  AdjustSize();
  for (TControl* C : std::vector<TControl*>(FControls)) C->CMParentCtl3DChanged();
}

void TWinControl::CMShowHintChanged() {
  TControl::CMShowHintChanged();
  for (TControl* C : std::vector<TControl*>(FControls)) C->CMParentShowHintChanged();
}

void TWinControl::CMFontChanged() {
  TControl::CMFontChanged();
  for (TControl* C : std::vector<TControl*>(FControls)) C->CMParentFontChanged();
}

void TWinControl::CMColorChanged() {
  TControl::CMColorChanged();
  for (TControl* C : std::vector<TControl*>(FControls)) C->CMParentColorChanged();
}

// ---- Focus

bool TWinControl::CanFocus() const {
  TCustomForm* Form = GetParentForm(this);
  if (!Form) return false;
  for (const TControl* C = this; C && C != Form; C = C->FParent)
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  TCustomForm* Form = GetParentForm(this);
  return Form && Form != this && Form->Active() && Form->FFocusedControl == this;
}

void TWinControl::SetFocus() {
  TCustomForm* Form = GetParentForm(this);
  if (!Form)
    throw EInvalidOperation("Control " + Name() + " has no parent form to take the focus in");
  Form->FocusControl(this);
}

void TWinControl::CMEnter() { DoEnter(); }
void TWinControl::CMExit() { DoExit(); }
void TWinControl::DoEnter() { OnEnter()(this); }
void TWinControl::DoExit() { OnExit()(this); }

// ---- Keyboard

void TWinControl::KeyDown(Word& Key, TShiftState Shift) { OnKeyDown()(this, Key, Shift); }
void TWinControl::KeyPress(char& Key) { OnKeyPress()(this, Key); }
void TWinControl::KeyUp(Word& Key, TShiftState Shift) { OnKeyUp()(this, Key, Shift); }
void TWinControl::DefaultKeyDown(Word, TShiftState) {}
void TWinControl::DefaultKeyPress(char) {}

// Each phase is a message of its own in the class library's loop, so an error in one is
// reported and the next still comes. The character goes to the control the stroke was meant
// for; the key up to the one that has the focus by then.
void TWinControl::HandleKeyStroke(Word Key, TShiftState Shift, char Char) noexcept {
  TCustomForm* Form = GetParentForm(this);
  TWinControl* Preview = Form && Form != this && Form->KeyPreview() ? Form : nullptr;
  TWinControl* FocusBefore = Form ? Form->ActiveControl() : nullptr;
  bool Taken = false;  // by a dialog key
  bool ToMenu = false;
  // A menu that takes the key has it whole, also when what it runs fails.
  auto OfferToMenu = [&](auto&& Offer) {
    try {
      ToMenu = Offer();
    } catch (...) {
      ToMenu = true;
      throw;
    }
    return ToMenu;
  };

  HandleExceptions([&] {
    Word K = Key;
    if (OfferToMenu([&] { return MenuKeyBeforeControl(*this, K, Shift); })) return;
    if (Preview) Preview->KeyDown(K, Shift);
    if (K == 0) return;
    if (K == VK_TAB && Form && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) &&
        !WantsKey(K, Shift)) {
      Taken = true;
      Form->SelectNext(this == Form ? Form->ActiveControl() : this, !Shift.Contains(ssShift), true);
      return;
    }
    KeyDown(K, Shift);
    if (K == 0 || OfferToMenu([&] { return MenuKeyAfterControl(*this, K, Shift); })) return;
    if (Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && Form &&
        ((K >= 'A' && K <= 'Z') || (K >= '0' && K <= '9')) &&
        Form->DialogChar(static_cast<char>(K))) {
      Taken = true;
      return;
    }
    const bool PageKey = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) &&
                         (K == VK_TAB || K == VK_NEXT || K == VK_PRIOR);
    if ((K == VK_RETURN || K == VK_ESCAPE || PageKey) && Form && !WantsKey(K, Shift) &&
        Form->DialogKey(K, Shift)) {
      Taken = true;
      return;
    }
    DefaultKeyDown(K, Shift);
  });
  if (ToMenu) return;

  if (Char != 0 && !Taken) {
    HandleExceptions([&] {
      char C = Char;
      if (Preview) Preview->KeyPress(C);
      if (C == 0) return;
      KeyPress(C);
      if (C == 0) return;
      if (Form && !TakesChars() &&
          Form->DialogChar(static_cast<char>(std::toupper(static_cast<unsigned char>(C)))))
        return;
      DefaultKeyPress(C);
    });
  }

  HandleExceptions([&] {
    TWinControl* Target = this;
    if (Form && Form->ActiveControl() != FocusBefore && Form->ActiveControl())
      Target = Form->ActiveControl();
    Word K = Key;
    if (Form && Form != Target && Form->KeyPreview())
      static_cast<TWinControl*>(Form)->KeyUp(K, Shift);
    if (K != 0) Target->KeyUp(K, Shift);
  });
}

bool TWinControl::WantsKey(Word, TShiftState) const { return false; }

bool TWinControl::DialogKey(Word Key, TShiftState Shift) {
  // By index: a control that takes the key may change the children (a form closing).
  for (int I = 0; I < ControlCount(); ++I)
    if (auto* Child = dynamic_cast<TWinControl*>(Controls(I));
        Child && Child->Visible() && Child->Enabled() && Child->DialogKey(Key, Shift))
      return true;
  return false;
}

bool TWinControl::DialogChar(char Key) {
  for (int I = 0; I < ControlCount(); ++I)
    if (TControl* Child = Controls(I);
        Child->Visible() && Child->Enabled() && Child->DialogChar(Key))
      return true;
  return false;
}

void TWinControl::TextChangedByPeer(const std::string& NewText) { SetText(NewText); }
void TWinControl::SelectionChangedByPeer(int, int) {}

void TWinControl::HandleTextChangedByPeer(const std::string& NewText) noexcept {
  HandleExceptions([&] { TextChangedByPeer(NewText); });
}

void TWinControl::HandleSelectionChangedByPeer(int Start, int Length) noexcept {
  HandleExceptions([&] { SelectionChangedByPeer(Start, Length); });
}

void TWinControl::HandleBoundsChangedByPeer(const TRect& NewBounds) noexcept {
  HandleExceptions([&] { SetBoundsRect(NewBounds); });
}

}  // namespace vcl
