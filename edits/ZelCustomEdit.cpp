/*
 * Gives the aligned edits their window style and registers the edit classes with what they
 * publish. SetAlignment stores the value and asks for a new window; the style itself is worked out
 * in CreateParams, through AlignmentStyle, from the stored alignment and the current reading
 * direction.
 */
#include "edits/ZelCustomEdit.h"

namespace zel {

VCL_REGISTER_ABSTRACT_CLASS(TZelCustomEdit, [](auto& C) {
  C.PublishInherited();
  C.Publish("Text");
  C.Declare("Alignment", &TZelCustomEdit::Alignment, &TZelCustomEdit::SetAlignment)
      .Default(vcl::taLeftJustify);
  C.Declare("StrTag", &TZelCustomEdit::StrTag, &TZelCustomEdit::SetStrTag);
})

VCL_REGISTER_ABSTRACT_CLASS(TZelCustomStringEdit)

VCL_REGISTER_CLASS(TZelStringEdit, [](auto& C) {
  C.PublishInherited();
  for (const char* Name :
       {"TabStop",     "Text",           "Alignment",      "Anchors",     "AutoSelect",
        "AutoSize",    "BiDiMode",       "BorderStyle",    "CharCase",    "Color",
        "Constraints", "Ctl3D",          "DragCursor",     "DragKind",    "DragMode",
        "Enabled",     "Font",           "HideSelection",  "ImeMode",     "ImeName",
        "MaxLength",   "OEMConvert",     "ParentBiDiMode", "ParentColor", "ParentCtl3D",
        "ParentFont",  "ParentShowHint", "PasswordChar",   "PopupMenu",   "ReadOnly",
        "ShowHint",    "StrTag",         "TabOrder",       "Visible"})
    C.Publish(Name);
  for (const char* Name : EditEvents) C.Publish(Name);
})

std::uint32_t AlignmentStyle(vcl::TAlignment Alignment, bool RightToLeft) {
  switch (Alignment) {
    case vcl::taLeftJustify: return RightToLeft ? vcl::ES_RIGHT : vcl::ES_LEFT;
    case vcl::taRightJustify: return RightToLeft ? vcl::ES_LEFT : vcl::ES_RIGHT;
    case vcl::taCenter: break;
  }
  // Reached by taCenter, which looks the same in both reading directions, and by a value outside
  // the enumeration.
  return vcl::ES_CENTER;
}

void TZelCustomEdit::SetAlignment(vcl::TAlignment Value) {
  // An unchanged value must not cost a new window.
  if (Value == FAlignment) return;
  // Stored before the window is re-created, because CreateParams reads FAlignment to build the
  // style.
  FAlignment = Value;
  RecreateWnd();
}

void TZelCustomEdit::CreateParams(vcl::TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Added to the style the inherited call has filled in, so that call has to come first.
  Params.Style |= AlignmentStyle(FAlignment, UseRightToLeftAlignment());
}

}  // namespace zel
