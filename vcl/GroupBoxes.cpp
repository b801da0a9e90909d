#include "vcl/GroupBoxes.h"

namespace vcl {

VCL_REGISTER_CLASS(TGroupBox, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"Align",       "Anchors",        "BiDiMode",       "Caption",     "Color",
        "Constraints", "Ctl3D",          "DragCursor",     "DragKind",    "DragMode",
        "Enabled",     "Font",           "ParentBiDiMode", "ParentColor", "ParentCtl3D",
        "ParentFont",  "ParentShowHint", "PopupMenu",      "ShowHint",    "TabOrder",
        "TabStop",     "Visible",        "OnClick",        "OnDblClick",  "OnDragDrop",
        "OnDragOver",  "OnEndDock",      "OnEndDrag",      "OnEnter",     "OnExit",
        "OnMouseDown", "OnMouseMove",    "OnMouseUp",      "OnStartDock", "OnStartDrag"})
    C.Publish(Name);
})

// Children keep the coordinates they are given from the box's outer corner, caption band
// and frame included, as the class library places them.
TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 105); }

void TGroupBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WindowClass = "GROUPBOX";
}

}  // namespace vcl
