// The masked edit: a single-line edit whose text follows an edit mask (the language is in
// vcl/EditMask.h). Without a mask it is a plain edit.
#pragma once

#include <optional>
#include <string>

#include "vcl/EditMask.h"
#include "vcl/StdCtrls.h"

namespace vcl {

// Leaving a masked edit whose required positions are not all filled.
VCL_EXCEPTION_CLASS(EDBEditError, Exception);

// With a mask, the keys go through the mask after the inherited filters have run (so
// OnKeyDown and OnKeyPress see every key first and may drop it): typed characters overwrite,
// Delete and Backspace blank positions in key-down processing only (a #8 reaching key-press
// processing deletes nothing), a refused character is dropped without a beep, and Escape
// restores the text the edit had when it got the focus. Declares EditMask for descendants
// to publish.
class TCustomMaskEdit : public TCustomEdit {
  VCL_CLASS(TCustomMaskEdit, TCustomEdit)

 public:
  explicit TCustomMaskEdit(TComponent* AOwner);

  const std::string& EditMask() const { return FMask.Mask(); }
  // Installs the mask (EMaskError when it does not parse; the old one stays) and lays the
  // current text into it; an empty mask makes the edit a plain one.
  void SetEditMask(const std::string& Value);
  bool IsMasked() const { return !FMask.Empty(); }
  // The text as shown: literals in place and blanks in the unfilled positions.
  const std::string& EditText() const { return EditModel().Text(); }
  // Laid over the mask's positions, literals included.
  void SetEditText(const std::string& Value);
  // Text is the edit text with unfilled positions as spaces, without the literals when the
  // mask's literal flag is 0; set, it is put into the mask by that flag.
  void SetText(const std::string& Value) override;
  // EDBEditError, with the caret on the first required position left unfilled.
  void ValidateEdit();

 protected:
  std::string TextOfModel() const override;
  // With a mask and a modified text, the required positions are checked before the
  // inherited exit processing; the error keeps the focus in the edit.
  void CMExit() override;
  // Remembers the text for Escape.
  void CMEnter() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  bool InsertTyped(const std::string& S) override;
  bool InsertPasted(const std::string& S) override;
  bool DeleteChars(bool Forward) override;
  void MoveCaret(TCaretMove Move, bool Extend) override;

 private:
  void RestoreFocusText();

  TEditMask FMask;
  std::optional<std::string> FFocusText;  // the edit text when the edit got the focus
};

// The masked edit of the component palette.
class TMaskEdit : public TCustomMaskEdit {
  VCL_CLASS(TMaskEdit, TCustomMaskEdit)

 public:
  using TCustomMaskEdit::TCustomMaskEdit;
};

}  // namespace vcl
