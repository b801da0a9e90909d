#include "vcl/Memos.h"

#include "vcl/Scope.h"
#include "vcl/widgetset/WidgetSet.h"

namespace vcl {

VCL_REGISTER_ABSTRACT_CLASS(TCustomMemo, [](auto& C) {
  C.PublishInherited();
  C.Declare("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment)
      .Default(taLeftJustify);
  C.Declare("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  C.Declare("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone);
  C.Declare("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true);
  C.Declare("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
  C.Declare("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
})

VCL_REGISTER_CLASS(TMemo, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Align",       "Alignment",   "Anchors",     "BiDiMode",       "BorderStyle",
        "Color",       "Constraints", "Ctl3D",       "DragCursor",     "DragKind",
        "DragMode",    "Enabled",     "Font",        "HideSelection",  "ImeMode",
        "ImeName",     "Lines",       "MaxLength",   "OEMConvert",     "ParentBiDiMode",
        "ParentColor", "ParentCtl3D", "ParentFont",  "ParentShowHint", "PopupMenu",
        "ReadOnly",    "ScrollBars",  "ShowHint",    "TabOrder",       "TabStop",
        "Visible",     "WantReturns", "WantTabs",    "WordWrap",       "OnChange",
        "OnClick",     "OnDblClick",  "OnDragDrop",  "OnDragOver",     "OnEndDock",
        "OnEndDrag",   "OnEnter",     "OnExit",      "OnKeyDown",      "OnKeyPress",
        "OnKeyUp",     "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnStartDock",
        "OnStartDrag"})
    C.Publish(Name);
})

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TStringList>()) {
  EditModel().SetMultiLine(true);
  SetAutoSize(false);
  SetBounds(Left(), Top(), 185, 89);
  FLines->SetOnChange([this](TObject* Sender) { LinesChanged(Sender); });
}

TCustomMemo::~TCustomMemo() { FLines->SetOnChange({}); }

void TCustomMemo::SetLines(TStrings* Value) {
  if (Value && Value != FLines.get()) FLines->Assign(*Value);
}

void TCustomMemo::LinesChanged(TObject*) {
  if (FSyncing) return;
  TRestore Syncing(FSyncing, true);
  SetText(FLines->Text());
}

void TCustomMemo::Change() {
  if (!FSyncing) {
    // The lines as they are now; a line break at the end starts no line of its own.
    TRestore Syncing(FSyncing, true);
    FLines->SetText(EditModel().Text());
  }
  inherited::Change();
}

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  RecreateWnd();
}

TPoint TCustomMemo::CaretPos() const {
  const std::string& Text = EditModel().Text();
  const std::size_t Caret = Utf8Offset(Text, EditModel().Caret());
  int Line = 0;
  std::size_t LineStart = 0;
  for (std::size_t I = 0; I < Caret; ++I)
    if (Text[I] == '\n') {
      ++Line;
      LineStart = I + 1;
    }
  return TPoint{Utf8Length(Text.substr(LineStart, Caret - LineStart)), Line};
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // A window of its own kind: other edits use ES_MULTILINE for their formatting rectangle.
  Params.WindowClass = "MEMO";
  Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (FWordWrap) Params.Style &= ~ES_AUTOHSCROLL;
  if (FWantReturns) Params.Style |= ES_WANTRETURN;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
  // Right and left change places in a right-to-left layout.
  TAlignment Shown = FAlignment;
  if (UseRightToLeftAlignment() && Shown != taCenter)
    Shown = Shown == taLeftJustify ? taRightJustify : taLeftJustify;
  Params.Style |= Shown == taCenter ? ES_CENTER : Shown == taRightJustify ? ES_RIGHT : ES_LEFT;
}

bool TCustomMemo::WantsKey(Word Key, TShiftState Shift) const {
  if (Key == VK_TAB) return FWantTabs && !Shift.Contains(ssCtrl);
  if (Key == VK_RETURN) return FWantReturns;
  return inherited::WantsKey(Key, Shift);
}

int TCustomMemo::PageLines() const {
  const int LineHeight = WidgetSet().TextExtent(*Font(), "Wg").cy;
  return LineHeight > 0 ? std::max(1, ClientHeight() / LineHeight) : 1;
}

void TCustomMemo::DefaultKeyDown(Word Key, TShiftState Shift) {
  const bool Extend = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
  int Steps = 1;
  TCaretMove Move;
  switch (Key) {
    case VK_UP: Move = cmLineUp; break;
    case VK_DOWN: Move = cmLineDown; break;
    case VK_PRIOR: Move = cmLineUp, Steps = PageLines(); break;
    case VK_NEXT: Move = cmLineDown, Steps = PageLines(); break;
    case VK_HOME:
    case VK_END:
      if (!Ctrl) return inherited::DefaultKeyDown(Key, Shift);
      Move = Key == VK_HOME ? cmTextStart : cmTextEnd;
      break;
    default: return inherited::DefaultKeyDown(Key, Shift);
  }
  for (int I = 0; I < Steps; ++I) MoveCaret(Move, Extend);
  ModelChanged(false);
}

void TCustomMemo::DefaultKeyPress(char Key) {
  if ((Key == '\r' && FWantReturns) || (Key == '\t' && FWantTabs))
    ModelChanged(InsertTyped(Key == '\r' ? "\n" : "\t"));
  else
    inherited::DefaultKeyPress(Key);
}

}  // namespace vcl
