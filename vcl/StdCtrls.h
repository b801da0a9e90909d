// The standard controls unit: the single-line edit (TCustomEdit, TEdit) here, with the labels
// and push buttons of vcl/StdLabels.h and vcl/StdButtons.h.
//
// The edit keeps its text, selection and undo in a TEditText (vcl/EditText.h); its window
// only shows them and reports what the user does, so every window system behaves alike.
#pragma once

#include <memory>
#include <string>

#include "vcl/Controls.h"
#include "vcl/EditText.h"
#include "vcl/StdButtons.h"
#include "vcl/StdLabels.h"

namespace vcl {

VCL_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)

// The window system's clipboard as the edit models see it.
TEditClipboard& SystemClipboard();

// The single-line edit. Its properties are declared here and published by TEdit (and by the
// descendants that choose to): AutoSelect, AutoSize, BorderStyle, CharCase, HideSelection,
// MaxLength, OEMConvert, PasswordChar, ReadOnly, Text, OnChange. Positions (SelStart,
// SelLength, MaxLength) count characters.
class TCustomEdit : public TWinControl {
  VCL_CLASS(TCustomEdit, TWinControl)

 public:
  explicit TCustomEdit(TComponent* AOwner);

  // A text set by the program. The text the edit already has changes nothing at all; any
  // other puts the caret at the start, forgets the undo, clears Modified and fires Change.
  void SetText(const std::string& Value) override;

  int SelStart() const { return FEdit.SelStart(); }
  // Puts the caret at Value (nothing selected).
  void SetSelStart(int Value);
  int SelLength() const { return FEdit.SelLength(); }
  // Selects Value characters from SelStart (a negative Value selects leftwards).
  void SetSelLength(int Value);
  std::string SelText() const { return FEdit.SelText(); }
  // Replaces the selection as a paste does: undoable, refused when ReadOnly, and Change
  // fires.
  void SetSelText(const std::string& Value);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText({}); }
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  bool CanUndo() const { return FEdit.CanUndo(); }
  bool Modified() const { return FEdit.Modified(); }
  void SetModified(bool Value) { FEdit.SetModified(Value); }

  // Selects the whole text when the edit gets the focus (not in a multi-line window).
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  TEditCharCase CharCase() const { return FEdit.CharCase(); }
  // Converts the current text too; Change fires when that changes it.
  void SetCharCase(TEditCharCase Value);
  // Whether the selection is shown only while the edit has the focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  int MaxLength() const { return FEdit.MaxLength(); }
  void SetMaxLength(int Value) { FEdit.SetMaxLength(Value); }
  // Stored and passed to the window as ES_OEMCONVERT; the text is UTF-8 throughout.
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value);
  // #0 shows the text; any other character hides each character behind it, and the text
  // can then be neither copied nor cut.
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char Value);
  bool ReadOnly() const { return FEdit.ReadOnly(); }
  void SetReadOnly(bool Value);
  // The rectangle the window draws the text in, in client coordinates (EM_SETRECTNP); it
  // holds for the window that exists, so a descendant sets it again in CreateWnd.
  void SetFormattingRect(const TRect& Rect);
  // The text a typed character stands for: a byte above 127 is taken as Latin-1.
  static std::string CharText(char Key);

  const TNotifyEvent& OnChange() const {
    return FOnChange ? *FOnChange : TNotifyEvent::Unassigned();
  }
  void SetOnChange(const TNotifyEvent& Value);

 protected:
  // After every change of the text, typed or assigned. Fires OnChange.
  virtual void Change();

  // An "EDIT" window with the styles of the properties (ES_AUTOHSCROLL, ES_READONLY,
  // ES_PASSWORD, ES_UPPERCASE/ES_LOWERCASE, ES_NOHIDESEL, ES_OEMCONVERT).
  void CreateParams(TCreateParams& Params) override;
  void InitPeer() override;
  // With AutoSize (on by default) and a single border, the height follows the font: its
  // line height and 8 pixels of border and margin, 6 without Ctl3D. It is taken when
  // AutoSize, the font, Ctl3D or the border change; a height set in between stays.
  bool CanAutoSize(int& NewWidth, int& NewHeight) override;
  // AutoSelect, then the inherited enter processing (DoEnter, OnEnter).
  void CMEnter() override;

  // Caret keys with and without Shift (Ctrl: by words), Delete, Shift+Delete cut,
  // Shift+Insert paste, Ctrl+Insert copy.
  void DefaultKeyDown(Word Key, TShiftState Shift) override;
  // A printable character goes in at the selection; #8 deletes back; #3, #24, #22, #26 copy,
  // cut, paste and undo; every other control character is ignored.
  void DefaultKeyPress(char Key) override;
  // The window changed the text itself: the changed part arrives as one paste over the
  // part it replaced, so ReadOnly, MaxLength, CharCase (and a mask) apply, and Change fires
  // once.
  void TextChangedByPeer(const std::string& NewText) override;
  void SelectionChangedByPeer(int Start, int Length) override;

  // The key and character processing above, for descendants that run it from their own
  // filters; EditKeyDown returns false for a key that is not one of the edit's.
  bool EditKeyDown(Word Key, TShiftState Shift);
  void EditKeyPress(char Key);
  // The edits the keys and the clipboard methods make, each returning whether the text
  // changed; the masked edit puts them through its mask.
  virtual bool InsertTyped(const std::string& S);
  virtual bool InsertPasted(const std::string& S);
  virtual bool DeleteChars(bool Forward);  // the selection, else one character
  virtual void MoveCaret(TCaretMove Move, bool Extend);

  TEditText& EditModel() { return FEdit; }
  const TEditText& EditModel() const { return FEdit; }
  // The text in the form its Text property gives; the shown text by default.
  virtual std::string TextOfModel() const { return FEdit.Text(); }
  // Brings Text and the window up to date after the model changed, then fires Change when
  // TextChanged.
  void ModelChanged(bool TextChanged);

 private:
  TEditText FEdit;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  bool FOEMConvert = false;
  char FPasswordChar = 0;
  std::unique_ptr<TNotifyEvent> FOnChange;  // made when first assigned
};

// The edit of the component palette.
class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)

 public:
  using TCustomEdit::TCustomEdit;
};

}  // namespace vcl
