#include "vcl/DBText.h"

namespace vcl {

VCL_REGISTER_CLASS(TDBText, [](auto& C) {
  C.IgnoresInsertions();  // its Notification reacts to removals only
  C.PublishInherited();
  C.Declare("DataField", &TDBText::DataField, &TDBText::SetDataField);
  C.Declare("DataSource", &TDBText::DataSource, &TDBText::SetDataSource);
  for (const char* Name :
       {"Align",       "Alignment",   "Anchors",        "AutoSize",    "BiDiMode",
        "Color",       "Constraints", "DataField",      "DataSource",  "DragCursor",
        "DragKind",    "DragMode",    "Enabled",        "Font",        "ParentBiDiMode",
        "ParentColor", "ParentFont",  "ParentShowHint", "PopupMenu",   "Transparent",
        "ShowHint",    "Layout",      "Visible",        "WordWrap",    "OnClick",
        "OnDblClick",  "OnDragDrop",  "OnDragOver",     "OnEndDock",   "OnEndDrag",
        "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

// The text is a value, not a caption: an ampersand in it is shown as it is, and the label
// keeps the size it was given unless AutoSize is set.
TDBText::TDBText(TComponent* AOwner)
    : TCustomLabel(AOwner), FDataLink(std::make_unique<TFieldDataLink>()) {
  SetAutoSize(false);
  SetShowAccelChar(false);
  FDataLink->SetControl(this);
  FDataLink->SetOnDataChange([this](TObject* Sender) { DataChange(Sender); });
}

TDBText::~TDBText() {
  FDataLink->SetOnDataChange({});
  FDataLink.reset();
}

void TDBText::SetDataSource(TDataSource* Value) { SetLinkDataSource(*FDataLink, *this, Value); }

void TDBText::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (FDataLink) DataSourceRemoved(*FDataLink, AComponent, Operation);
}

void TDBText::DataChange(TObject*) {
  const TField* Bound = Field();
  SetCaption(Bound ? Bound->DisplayText() : std::string());
}

}  // namespace vcl
