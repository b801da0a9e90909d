// Edit states written as text for table-driven tests of the edit models: the text with '|'
// at the caret and '{' at the anchor when something is selected, so "ab{cd|e" has "cd"
// selected with the caret after it. ASCII texts only.
#pragma once

#include <string>

#include "vcl/EditText.h"

namespace vcl::testing {

// A state taken apart: with no '|' the caret is at the end, with no '{' nothing is selected.
struct TEditState {
  std::string Text;
  int Anchor = 0;
  int Caret = 0;
};

inline TEditState ParseState(const std::string& State) {
  TEditState Result;
  int Caret = -1, Anchor = -1;
  for (char C : State) {
    if (C == '|')
      Caret = static_cast<int>(Result.Text.size());
    else if (C == '{')
      Anchor = static_cast<int>(Result.Text.size());
    else
      Result.Text += C;
  }
  Result.Caret = Caret < 0 ? static_cast<int>(Result.Text.size()) : Caret;
  Result.Anchor = Anchor < 0 ? Result.Caret : Anchor;
  return Result;
}

inline TEditText Parse(const std::string& State) {
  const TEditState S = ParseState(State);
  TEditText Edit;
  Edit.SetText(S.Text);
  Edit.SetSelection(S.Anchor, S.Caret - S.Anchor);
  return Edit;
}

inline std::string Show(const TEditText& Edit) {
  std::string S = Edit.Text();
  auto Caret = static_cast<std::size_t>(Edit.Caret());
  auto Anchor = static_cast<std::size_t>(Edit.Anchor());
  // The later mark goes in first so that the earlier one's index still holds.
  if (Anchor > Caret) S.insert(Anchor, "{");
  S.insert(Caret, "|");
  if (Anchor < Caret) S.insert(Anchor, "{");
  return S;
}

class TestClipboard : public TEditClipboard {
 public:
  std::string GetText() override { return Text; }
  void SetText(const std::string& Value) override { Text = Value; }
  std::string Text;
};

}  // namespace vcl::testing
