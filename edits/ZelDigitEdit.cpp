#include "edits/ZelDigitEdit.h"

#include <algorithm>
#include <string_view>

#include "vcl/EditText.h"
#include "vcl/SysUtils.h"

namespace zel {

VCL_REGISTER_ABSTRACT_CLASS(TZelCustomDigitEdit, [](auto& C) {
  C.PublishInherited();
  C.Declare("Decimals", &TZelCustomDigitEdit::Decimals, &TZelCustomDigitEdit::SetDecimals);
  C.Declare("DigitFormat", &TZelCustomDigitEdit::DigitFormat, &TZelCustomDigitEdit::SetDigitFormat);
  C.Declare("Value", &TZelCustomDigitEdit::Value, &TZelCustomDigitEdit::SetValue);
})

VCL_REGISTER_CLASS(TZelDigitEdit, [](auto& C) {
  C.PublishInherited();
  for (const char* Name : DigitEditProperties) {
    C.Publish(Name);
    if (std::string_view(Name) == "Alignment") C.Default(vcl::taRightJustify);
  }
  for (const char* Name : EditEvents) C.Publish(Name);
})

TZelCustomDigitEdit::TZelCustomDigitEdit(vcl::TComponent* AOwner) : TZelCustomEdit(AOwner) {
  FAlignment = vcl::taRightJustify;
  SetText(ValueToDisplayText(0, FDigitFormat, FDecimals));
}

vcl::Extended TZelCustomDigitEdit::Value() const { return TextToValue(Text()); }

void TZelCustomDigitEdit::SetValue(vcl::Extended Value) { ShowDisplayText(Value); }

void TZelCustomDigitEdit::SetDecimals(int Value) {
  FDecimals = std::clamp(Value, 0, 16);
  ShowDisplayText(TextToValue(Text()));
}

void TZelCustomDigitEdit::SetDigitFormat(TZelDigitFormat Value) {
  FDigitFormat = Value;
  ShowDisplayText(TextToValue(Text()));
}

void TZelCustomDigitEdit::ShowDisplayText(vcl::Extended Number) {
  if (FDigitFormat != ZelUSD) {
    SetText(ValueToDisplayText(Number, FDigitFormat, FDecimals));
    return;
  }
  // The "$" goes on in a second write of the text, so an OnChange handler sees the number
  // without it in between (and a "$" text shown before changes twice).
  SetText(vcl::Trim(vcl::Format(FormatStr(FDigitFormat, FDecimals), {Number})));
  SetText("$" + Text());
}

void TZelCustomDigitEdit::DoEnter() {
  inherited::DoEnter();
  SetText(ValueToEntryText(TextToValue(Text()), FDigitFormat, FDecimals));
  if (AutoSelect()) SelectAll();
}

void TZelCustomDigitEdit::DoExit() {
  inherited::DoExit();
  ShowDisplayText(TextToValue(Text()));
}

void TZelCustomDigitEdit::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (!Accepts(Key)) Key = 0;
}

// Decides on a typed character by where it goes: the selection start, the selection it
// replaces and the first decimal separator of the whole text. The locale's separator stands
// for the point.
bool TZelCustomDigitEdit::Accepts(char Key) const {
  if (Key == '\b') return true;
  const std::string& T = Text();
  const int Start = SelStart();
  const std::size_t SelBegin = vcl::Utf8Offset(T, Start);
  const std::size_t SelEnd = vcl::Utf8Offset(T, Start + SelLength());
  // Whether C stays in the text once the key has replaced the selection.
  auto Remains = [&](char C) {
    const std::size_t At = T.find(C);
    return At < SelBegin || (At != std::string::npos && T.find(C, SelEnd) != std::string::npos);
  };
  const char Separator = vcl::FormatSettings().DecimalSeparator;
  if (Key == '+' || Key == '-') return Start == 0 && !Remains('+') && !Remains('-');
  if (Key == Separator) return FDecimals > 0 && !Remains(Separator);
  if (Key >= '0' && Key <= '9') {
    const std::size_t At = T.find(Separator);
    if (FDecimals == 0 || At == std::string::npos) return true;
    // A digit goes in while fewer than Decimals characters stand between the separator and
    // the caret, wherever the fraction ends.
    const int SeparatorPos = vcl::Utf8Length(T.substr(0, At));
    return Start <= SeparatorPos + FDecimals;
  }
  return false;
}

}  // namespace zel
