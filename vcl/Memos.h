// The memo: an edit of several lines. Its text, selection and undo are the single-line edit's
// (TCustomEdit with a multi-line TEditText); Lines is the same text line by line.
#pragma once

#include <memory>

#include "vcl/StdCtrls.h"

namespace vcl {

// Scroll bar styles of a window.
constexpr std::uint32_t WS_HSCROLL = 0x00100000u;
constexpr std::uint32_t WS_VSCROLL = 0x00200000u;

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
VCL_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

// Its properties are declared here and published by TMemo (and by descendants that choose
// to). Lines break at "\n"; a text given with "\r\n" or "\r" is taken with "\n".
class TCustomMemo : public TCustomEdit {
  VCL_CLASS(TCustomMemo, TCustomEdit)

 public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  // The text line by line; changing it sets the text as the program does.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value);  // copies Value
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  // Lines longer than the window go on in the next line (no horizontal scrolling).
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Enter breaks the line; without, Enter is the form's (its default button).
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  // Tab goes into the text; without, it moves the focus.
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }

  // The line and column of the caret, from 0.
  TPoint CaretPos() const;

 protected:
  // Keeps Lines up to date with the text, then fires OnChange.
  void Change() override;
  // A "MEMO" window with ES_MULTILINE, the alignment, ES_WANTRETURN and the scroll bars;
  // ES_AUTOHSCROLL only without WordWrap.
  void CreateParams(TCreateParams& Params) override;
  bool WantsKey(Word Key, TShiftState Shift) const override;
  // Up and Down move by lines, PageUp and PageDown by a window's lines, Ctrl+Home and
  // Ctrl+End to the ends of the text (with Shift, selecting); the rest as in an edit.
  void DefaultKeyDown(Word Key, TShiftState Shift) override;
  // Enter breaks the line (with WantReturns), Tab goes in (with WantTabs).
  void DefaultKeyPress(char Key) override;

 private:
  void LinesChanged(TObject* Sender);
  int PageLines() const;

  std::unique_ptr<TStringList> FLines;
  bool FSyncing = false;  // Lines and the text are being brought together
  TAlignment FAlignment = taLeftJustify;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
  VCL_CLASS(TMemo, TCustomMemo)

 public:
  using TCustomMemo::TCustomMemo;
};

}  // namespace vcl
