// The aligned single-line edit: a platform edit whose window aligns its text itself (left,
// right or centred, mirrored for right-to-left layouts) and that carries a free string tag.
// It is the base of the string edit below and of the digit edits.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"

namespace zel {

// The edit window style (ES_LEFT, ES_RIGHT or ES_CENTER) that shows Alignment; a
// right-to-left layout swaps left and right and keeps the centre. Every aligned edit of the
// package, whatever platform edit it grows from, takes its style from here.
std::uint32_t AlignmentStyle(vcl::TAlignment Alignment, bool RightToLeft);

// The events every edit of the package publishes, in their streamed order.
inline constexpr const char* EditEvents[] = {
    "OnChange",    "OnClick",     "OnDblClick", "OnDragDrop",  "OnDragOver", "OnEndDock",
    "OnEndDrag",   "OnEnter",     "OnExit",     "OnKeyDown",   "OnKeyPress", "OnKeyUp",
    "OnMouseDown", "OnMouseMove", "OnMouseUp",  "OnStartDock", "OnStartDrag"};

class TZelCustomEdit : public vcl::TCustomEdit {
  VCL_CLASS(TZelCustomEdit, vcl::TCustomEdit)

 public:
  using vcl::TCustomEdit::TCustomEdit;

  vcl::TAlignment Alignment() const { return FAlignment; }
  // Re-creates the window on a change, since the alignment is a style of the window.
  void SetAlignment(vcl::TAlignment Value);
  // Free for the application; the control never looks at it.
  const std::string& StrTag() const { return FStrTag; }
  void SetStrTag(const std::string& Value) { FStrTag = Value; }

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;

  std::string FStrTag;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
};

// The package's plain text field: any text, aligned.
class TZelCustomStringEdit : public TZelCustomEdit {
  VCL_CLASS(TZelCustomStringEdit, TZelCustomEdit)

 public:
  using TZelCustomEdit::TZelCustomEdit;
};

class TZelStringEdit : public TZelCustomStringEdit {
  VCL_CLASS(TZelStringEdit, TZelCustomStringEdit)

 public:
  using TZelCustomStringEdit::TZelCustomStringEdit;
};

}  // namespace zel
